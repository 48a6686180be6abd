#include "app/scenes/map/canvas/MapTileCache.h"

#include <QBuffer>
#include <QImageReader>
#include <limits>

#include "app/scenes/map/canvas/MapTilePack.h"

namespace {

quint64 key(int level, int column, int row)
{
    return (quint64(quint32(level)) << 48) | (quint64(quint32(row)) << 24) | quint64(quint32(column));
}

QImage decode(QByteArrayView bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    // a plain opaque format the painter copies fastest
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

MapTileCache::MapTileCache(const MapTilePack &pack, qint64 budgetBytes) : m_pack(pack), m_budget(budgetBytes) {}

QImage MapTileCache::tile(int level, int column, int row)
{
    const quint64 k = key(level, column, row);
    auto found = m_tiles.find(k);
    if (found == m_tiles.end()) {
        const QByteArrayView bytes = m_pack.tile(level, column, row);
        if (bytes.isEmpty())
            return {};
        Entry entry{decode(bytes), m_frame};
        m_bytes += entry.image.sizeInBytes();
        found = m_tiles.insert(k, entry);
        if (m_bytes > m_budget)
            evictOutside(m_frame);
        found = m_tiles.find(k);
    }
    found->lastFrame = m_frame;
    return found->image;
}

void MapTileCache::evictOutside(quint64 frame)
{
    while (m_bytes > m_budget) {
        auto oldest = m_tiles.end();
        quint64 oldestFrame = std::numeric_limits<quint64>::max();
        for (auto it = m_tiles.begin(); it != m_tiles.end(); ++it) {
            if (it->lastFrame < frame && it->lastFrame < oldestFrame) {
                oldest = it;
                oldestFrame = it->lastFrame;
            }
        }
        if (oldest == m_tiles.end())
            return;  // everything left is in view
        m_bytes -= oldest->image.sizeInBytes();
        m_tiles.erase(oldest);
    }
}
