/*
 * Writes and reads one byte block holding a magic header, the level sizes, an offset and length
 * per tile, and then every tile's encoded bytes. The reader keeps only a view of that block and an
 * index of slices into it; a malformed header or index leaves it with no levels, which isValid()
 * reports.
 */
#include "app/scenes/map/canvas/MapTilePack.h"

#include <QDataStream>
#include <QIODevice>
#include <QResource>

namespace {

constexpr char magic[] = "VHMAPT1";

// Tiles needed to cover `length`, rounding up: 600 pixels need (600 + 255) / 256 = 3.
int tilesAcross(int length)
{
    return (length + MapTilePack::tileSize - 1) / MapTilePack::tileSize;
}

}  // namespace

QByteArray MapTilePack::write(const QList<QSize> &levelSizes, const QList<QList<QByteArray>> &tiles)
{
    // Magic with its terminator, the level count, 8 bytes per level size and 8 per tile entry, so
    // the first tile's offset lands just past the index.
    qsizetype indexSize = qsizetype(sizeof magic) + 4 + 8 * levelSizes.size();
    for (const auto &level : tiles)
        indexSize += 8 * level.size();
    QByteArray pack;
    QDataStream out(&pack, QIODevice::WriteOnly);
    out.writeRawData(magic, sizeof magic);
    out << quint32(levelSizes.size());
    for (const QSize &size : levelSizes)
        out << quint32(size.width()) << quint32(size.height());
    quint32 offset = quint32(indexSize);
    for (const auto &level : tiles) {
        for (const QByteArray &tile : level) {
            out << offset << quint32(tile.size());
            offset += quint32(tile.size());
        }
    }
    for (const auto &level : tiles)
        for (const QByteArray &tile : level)
            out.writeRawData(tile.constData(), int(tile.size()));
    return pack;
}

MapTilePack::MapTilePack(QByteArrayView data) : m_data(data)
{
    const QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QDataStream in(bytes);
    char header[sizeof magic] = {};
    // The header buffer is zeroed and qstrcmp stops at the terminator, so a short or differing
    // header fails here.
    if (in.readRawData(header, sizeof magic) != int(sizeof magic) || qstrcmp(header, magic) != 0)
        return;
    quint32 count = 0;
    in >> count;
    QList<Level> levels;
    // Stops once the stream fails; the status check at the end then rejects the pack.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint32 width = 0, height = 0;
        in >> width >> height;
        levels.append({QSize(int(width), int(height)), {}});
    }
    for (Level &level : levels) {
        const int tiles = tilesAcross(level.size.width()) * tilesAcross(level.size.height());
        for (int i = 0; i < tiles; ++i) {
            quint32 offset = 0, length = 0;
            in >> offset >> length;
            // Summed in 64 bits so a large offset cannot wrap; a slice past the data leaves the
            // pack invalid.
            if (quint64(offset) + length > quint64(data.size()))
                return;
            level.tiles.append({offset, length});
        }
    }
    if (in.status() == QDataStream::Ok)
        m_levels = levels;
}

const MapTilePack &MapTilePack::application()
{
    // stored uncompressed, so the tiles are read in place
    static const QByteArray bytes = QResource(QStringLiteral(":/map/worldmap.tiles")).uncompressedData();
    // Constructed after `bytes` and destroyed before it, so its view stays valid.
    static const MapTilePack pack{QByteArrayView(bytes)};
    return pack;
}

int MapTilePack::columns(int level) const
{
    return tilesAcross(levelSize(level).width());
}

int MapTilePack::rows(int level) const
{
    return tilesAcross(levelSize(level).height());
}

QByteArrayView MapTilePack::tile(int level, int column, int row) const
{
    if (level < 0 || level >= m_levels.size() || column < 0 || row < 0 || column >= columns(level)
        || row >= rows(level))
        return {};
    // Entries run row by row: with three columns, row 1 column 2 is entry 5.
    const auto [offset, length] = m_levels[level].tiles[row * columns(level) + column];
    return m_data.sliced(offset, length);
}
