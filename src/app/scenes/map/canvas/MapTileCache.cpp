/*
 * Decodes the pack's PNG tiles on demand and keeps them under a byte budget. Each entry is stamped
 * with the frame counter that beginFrame() advances, and eviction takes the oldest stamp among
 * entries not drawn in the current frame. A prefetch decodes missing tiles concurrently into its
 * own job list; decode(), tile() and the next prefetch() wait for it and move the results into the
 * hash on the calling thread.
 */
#include "app/scenes/map/canvas/MapTileCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>
#include <limits>

#include "app/scenes/map/canvas/MapTilePack.h"

namespace {

// Level sits in bits 48 and up, row in bits 24 to 47 and column below them: level 2, column 3, row
// 5 gives (2 << 48) | (5 << 24) | 3.
quint64 key(int level, int column, int row)
{
    return (quint64(quint32(level)) << 48) | (quint64(quint32(row)) << 24) | quint64(quint32(column));
}

QImage decodePng(QByteArrayView bytes)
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

MapTileCache::~MapTileCache()
{
    // The running jobs write into the vector that m_prefetched owns, so they must end before it is
    // freed.
    m_prefetch.waitForFinished();  // its jobs go with the cache
}

std::vector<MapTileCache::Job> MapTileCache::missing(int level, const QRect &cells) const
{
    std::vector<Job> jobs;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            const quint64 k = key(level, column, row);
            const QByteArrayView bytes = m_pack.tile(level, column, row);
            if (!m_tiles.contains(k) && !bytes.isEmpty())
                jobs.push_back({k, bytes, {}});
        }
    }
    return jobs;
}

void MapTileCache::decode(int level, const QRect &cells)
{
    prefetch(level, cells);
    takePrefetched();
}

void MapTileCache::prefetch(int level, const QRect &cells)
{
    // Collects any earlier prefetch first, so missing() counts its tiles as decoded and none is
    // decoded twice.
    takePrefetched();
    std::vector<Job> jobs = missing(level, cells);
    if (jobs.empty())
        return;
    m_prefetched = std::make_unique<std::vector<Job>>(std::move(jobs));
    m_prefetch = QtConcurrent::map(*m_prefetched, [](Job &job) { job.image = decodePng(job.bytes); });
}

void MapTileCache::takePrefetched()
{
    if (!m_prefetched)
        return;
    m_prefetch.waitForFinished();
    for (Job &job : *m_prefetched) {
        // tile() may have stored this key in the meantime; storing it again would count its bytes
        // twice.
        if (!m_tiles.contains(job.key))
            store(job.key, std::move(job.image));
    }
    m_prefetched.reset();
}

QImage MapTileCache::tile(int level, int column, int row)
{
    takePrefetched();
    const quint64 k = key(level, column, row);
    if (!m_tiles.contains(k)) {
        const QByteArrayView bytes = m_pack.tile(level, column, row);
        if (bytes.isEmpty())
            return {};
        store(k, decodePng(bytes));
    }
    const auto found = m_tiles.find(k);
    found->lastFrame = m_frame;
    return found->image;
}

void MapTileCache::store(quint64 key, QImage image)
{
    m_bytes += image.sizeInBytes();
    m_tiles.insert(key, Entry{std::move(image), m_frame});
    // The new entry carries m_frame and so is never the one evicted; with only current tiles left,
    // the cache stays over budget.
    if (m_bytes > m_budget)
        evictOutside(m_frame);
}

void MapTileCache::evictOutside(quint64 frame)
{
    while (m_bytes > m_budget) {
        auto oldest = m_tiles.end();
        quint64 oldestFrame = std::numeric_limits<quint64>::max();
        for (auto it = m_tiles.begin(); it != m_tiles.end(); ++it) {
            // Of the tiles last drawn before `frame`, the one with the smallest stamp goes first,
            // one per pass.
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
