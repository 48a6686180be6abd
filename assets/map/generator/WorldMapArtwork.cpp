// Draws the world map the canvas shows, 8004 x 4994 pixels, from the committed Natural Earth
// rings, placing every coordinate with the client's own projection so markers sit on their
// cities, and writes it as a pyramid of PNG tiles (full, half, quarter) in one pack:
//   worldmap_artwork <rings.txt> <out.tiles>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MapTilePack.h"

namespace {

// Our palette: sea "tintedBlueButton", land "background", borders and coasts "linkBORDER".
const QColor sea(0xE6, 0xEE, 0xFF);
const QColor land(0xFF, 0xFF, 0xFF);
const QColor border(0xB4, 0xC6, 0xF5);

// The south pole itself projects to infinity; the ring's edge along it is drawn just short of it.
constexpr double southmost = -89.9;

struct Ring
{
    bool hole = false;
    QList<QPointF> degrees;  // longitude, latitude
};

QList<Ring> readRings(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Ring> rings;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Ring ring{fields.value(0) == QLatin1String("h"), {}};
        long lon = 0, lat = 0;
        for (qsizetype i = 2; i + 1 < fields.size(); i += 2) {
            lon += fields[i].toLong();
            lat += fields[i + 1].toLong();
            ring.degrees.append({lon / 100.0, std::max(lat / 100.0, southmost)});
        }
        if (ring.degrees.size() >= 3)
            rings.append(ring);
    }
    return rings;
}

QPointF pixelOf(const QPointF &degrees, double shift)
{
    return MapProjection::shared().project(degrees.y(), degrees.x() + shift);
}

QPainterPath area(const Ring &ring, double shift)
{
    QPainterPath path;
    path.moveTo(pixelOf(ring.degrees.first(), shift));
    for (qsizetype i = 1; i < ring.degrees.size(); ++i)
        path.lineTo(pixelOf(ring.degrees[i], shift));
    path.closeSubpath();
    return path;
}

// Where a ring was cut at the antimeridian, or runs along the map's south edge, there is no
// border to draw.
bool drawnEdge(const QPointF &from, const QPointF &to)
{
    const bool antimeridian = std::abs(from.x()) >= 179.99 && std::abs(to.x()) >= 179.99 && from.x() == to.x();
    return !antimeridian && !(from.y() <= southmost && to.y() <= southmost);
}

QPainterPath outline(const Ring &ring, double shift)
{
    QPainterPath path;
    const qsizetype count = ring.degrees.size();
    path.moveTo(pixelOf(ring.degrees.first(), shift));
    for (qsizetype i = 1; i <= count; ++i) {
        const QPointF &from = ring.degrees[i - 1];
        const QPointF &to = ring.degrees[i % count];
        if (drawnEdge(from, to))
            path.lineTo(pixelOf(to, shift));
        else
            path.moveTo(pixelOf(to, shift));
    }
    return path;
}

QImage drawMap(const QList<Ring> &rings)
{
    QImage map(int(MapProjection::mapWidth), int(MapProjection::mapHeight), QImage::Format_RGB32);
    map.fill(sea);
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    // the world again a turn east and west fills the bitmap's edges past the antimeridian
    QPainterPath landPath, outlines;
    landPath.setFillRule(Qt::WindingFill);
    for (double shift : {-360.0, 0.0, 360.0}) {
        for (const Ring &ring : rings) {
            const QPainterPath path = area(ring, shift);
            if (!path.boundingRect().intersects(map.rect()))
                continue;
            if (!ring.hole)
                landPath.addPath(path);
            outlines.addPath(outline(ring, shift));
        }
    }
    painter.fillPath(landPath, land);
    painter.strokePath(outlines, QPen(border, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return map;
}

QByteArray png(const QImage &tile)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: worldmap_artwork <rings.txt> <out.tiles>\n");
        return 2;
    }
    const QList<Ring> rings = readRings(QString::fromLocal8Bit(argv[1]));
    if (rings.isEmpty()) {
        std::fprintf(stderr, "worldmap_artwork: no rings in %s\n", argv[1]);
        return 1;
    }
    QList<QImage> levels{drawMap(rings)};
    for (int level = 1; level < MapTilePack::levelCount; ++level) {
        const QImage &previous = levels.last();
        levels.append(previous.scaled((previous.width() + 1) / 2, (previous.height() + 1) / 2, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
    }
    QList<QList<QByteArray>> tiles;
    for (const QImage &image : levels) {
        QList<QByteArray> encoded;
        for (int y = 0; y < image.height(); y += MapTilePack::tileSize)
            for (int x = 0; x < image.width(); x += MapTilePack::tileSize)
                encoded.append(png(image.copy(x, y, std::min(MapTilePack::tileSize, image.width() - x),
                                              std::min(MapTilePack::tileSize, image.height() - y))));
        tiles.append(encoded);
    }
    QList<QSize> sizes;
    for (const QImage &image : levels)
        sizes.append(image.size());
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(MapTilePack::write(sizes, tiles)) < 0) {
        std::fprintf(stderr, "worldmap_artwork: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
