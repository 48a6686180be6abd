#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

class MapTilePack;

// The decoded tiles of a pack, decoded when first drawn and kept within a memory budget: the
// tiles of the current frame always stay, the least recently drawn others go first.
class MapTileCache
{
public:
    static constexpr qint64 defaultBudget = 48LL << 20;

    explicit MapTileCache(const MapTilePack &pack, qint64 budgetBytes = defaultBudget);
    ~MapTileCache();
    MapTileCache(const MapTileCache &) = delete;
    MapTileCache &operator=(const MapTileCache &) = delete;

    // Starts a frame: tiles asked for from now on belong to it.
    void beginFrame() { ++m_frame; }
    // Decodes the tiles of `cells` (columns and rows) at `level` not decoded yet, side by side on
    // the machine's cores, for this frame's tile() to find.
    void decode(int level, const QRect &cells);
    // Starts decoding the tiles of `cells` at `level` not decoded yet on the machine's cores and
    // returns at once; the next decode() takes them, waiting only for what is still running.
    void prefetch(int level, const QRect &cells);
    // The decoded tile; a null image for one the pack lacks or cannot decode.
    QImage tile(int level, int column, int row);

    qint64 bytes() const { return m_bytes; }
    int decodedTiles() const { return int(m_tiles.size()); }

private:
    struct Entry
    {
        QImage image;
        quint64 lastFrame = 0;
    };
    struct Job
    {
        quint64 key;
        QByteArrayView bytes;
        QImage image;
    };
    std::vector<Job> missing(int level, const QRect &cells) const;
    void takePrefetched();
    void store(quint64 key, QImage image);
    void evictOutside(quint64 frame);

    const MapTilePack &m_pack;
    qint64 m_budget;
    qint64 m_bytes = 0;
    quint64 m_frame = 0;
    QHash<quint64, Entry> m_tiles;
    // the jobs a prefetch decodes, and its run
    std::unique_ptr<std::vector<Job>> m_prefetched;
    QFuture<void> m_prefetch;
};
