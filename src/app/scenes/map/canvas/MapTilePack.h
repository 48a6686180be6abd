#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSize>

// The world map as the build packs it: levels of halving resolution (full, half, quarter), each
// cut into square PNG tiles, row by row, behind one index.
class MapTilePack
{
public:
    static constexpr int tileSize = 256;
    static constexpr int levelCount = 3;

    // `tiles` holds each level's encoded tiles, row by row.
    static QByteArray write(const QList<QSize> &levelSizes, const QList<QList<QByteArray>> &tiles);

    // Reads the index of a pack held in `data`, which must outlive it; an invalid pack for
    // anything else.
    explicit MapTilePack(QByteArrayView data = {});
    // The pack the application carries.
    static const MapTilePack &application();

    bool isValid() const { return !m_levels.isEmpty(); }
    QSize levelSize(int level) const { return m_levels.value(level).size; }
    int columns(int level) const;
    int rows(int level) const;
    // A tile's encoded bytes; empty outside the level.
    QByteArrayView tile(int level, int column, int row) const;

private:
    struct Level
    {
        QSize size;
        QList<std::pair<quint32, quint32>> tiles;  // offset, length
    };
    QByteArrayView m_data;
    QList<Level> m_levels;
};
