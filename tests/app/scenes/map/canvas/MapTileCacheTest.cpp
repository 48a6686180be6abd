#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "app/scenes/map/canvas/MapTileCache.h"
#include "app/scenes/map/canvas/MapTilePack.h"

namespace {
constexpr int tile = MapTilePack::tileSize;

// A one-level pack of 4 x 3 tiles (the last column and row cut short), each filled with a
// colour of its own, so a tile shown in the wrong cell shows.
class MapTileCacheTest : public ::testing::Test
{
protected:
    static QColor colourOf(int column, int row) { return QColor(40 * column, 60 * row, 200); }

    static QByteArray makePack()
    {
        const QSize size(3 * tile + 100, 2 * tile + 50);
        QList<QByteArray> tiles;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                QImage image(std::min(tile, size.width() - column * tile), std::min(tile, size.height() - row * tile),
                             QImage::Format_RGB32);
                image.fill(colourOf(column, row));
                QByteArray encoded;
                QBuffer buffer(&encoded);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                tiles.append(encoded);
            }
        }
        return MapTilePack::write({size}, {tiles});
    }

    QByteArray m_bytes = makePack();
    MapTilePack m_pack{m_bytes};
};
} // namespace

// Decoded together, every cell of the pack lands where tile() looks for it; cells outside the
// pack are passed over.
TEST_F(MapTileCacheTest, DecodesAFramesTilesIntoTheirCells)
{
    ASSERT_TRUE(m_pack.isValid());
    MapTileCache cache(m_pack);
    cache.beginFrame();
    cache.decode(0, QRect(QPoint(-1, -1), QPoint(5, 4)));
    EXPECT_EQ(cache.decodedTiles(), 12);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QImage image = cache.tile(0, column, row);
            ASSERT_FALSE(image.isNull()) << column << "," << row;
            EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), colourOf(column, row))
                << column << "," << row;
        }
    }
    EXPECT_EQ(cache.decodedTiles(), 12);  // tile() decoded none again
    EXPECT_EQ(cache.tile(0, 1, 2).size(), QSize(tile, 50));
}

// The frame's own tiles stay even beyond the budget; earlier frames' go as new ones come.
TEST_F(MapTileCacheTest, KeepsDecodedTilesWithinTheBudget)
{
    const qint64 oneTile = qint64(tile) * tile * 4;
    MapTileCache cache(m_pack, 3 * oneTile);
    cache.beginFrame();
    cache.decode(0, QRect(0, 0, 4, 1));
    EXPECT_EQ(cache.decodedTiles(), 4);
    cache.beginFrame();
    cache.decode(0, QRect(0, 1, 2, 1));
    EXPECT_LE(cache.bytes(), 3 * oneTile);
    EXPECT_FALSE(cache.tile(0, 0, 1).isNull());
    EXPECT_FALSE(cache.tile(0, 1, 1).isNull());
}

// Tiles decoded ahead land in their cells for the next decode() or tile(), overlapping ones are
// kept once, and a cache that goes while they decode waits for them.
TEST_F(MapTileCacheTest, TakesTilesDecodedAheadIntoTheirCells)
{
    MapTileCache cache(m_pack);
    cache.prefetch(0, QRect(0, 0, 2, 2));
    cache.beginFrame();
    cache.decode(0, QRect(1, 1, 3, 2));
    EXPECT_EQ(cache.decodedTiles(), 4 + 6 - 1);
    cache.prefetch(0, QRect(0, 0, 4, 3));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QImage image = cache.tile(0, column, row);
            ASSERT_FALSE(image.isNull()) << column << "," << row;
            EXPECT_EQ(image.pixelColor(0, 0), colourOf(column, row)) << column << "," << row;
        }
    }
    EXPECT_EQ(cache.decodedTiles(), 12);

    MapTileCache leaving(m_pack);
    leaving.prefetch(0, QRect(0, 0, 4, 3));
}
