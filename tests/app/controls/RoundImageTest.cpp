#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/controls/RoundImage.h"

namespace {
struct EdgeCase
{
    const char *name;
    qreal scale;  // device pixels a point
    bool withImage;
    QColor edge;
};

class RoundImageEdge : public testing::TestWithParam<EdgeCase>
{};

// A 30-point circle painted as the scene graph paints it on a screen of `scale`.
QImage paintOf(RoundImage &image, qreal scale)
{
    QImage canvas(QSize(30, 30) * scale, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    image.paint(&painter);
    return canvas;
}

// Compared as drawn over a background: a faint pixel's colour weighs little.
bool near(const QColor &a, const QColor &b)
{
    const QRgb p = qPremultiply(a.rgba());
    const QRgb q = qPremultiply(b.rgba());
    return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
               + std::abs(qAlpha(p) - qAlpha(q))
           < 64;
}
} // namespace

// The edge is the circle's outermost device pixel on every side, drawn around an empty circle too,
// and none while its colour is transparent; inside it lies the image or nothing.
TEST_P(RoundImageEdge, IsTheOutermostDevicePixelOfTheCircle)
{
    const EdgeCase &c = GetParam();
    QTemporaryDir folder;
    RoundImage image;
    image.setSize({30, 30});
    image.setEdgeColor(c.edge);
    if (c.withImage) {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));
        image.setSource(QUrl::fromLocalFile(folder.filePath(QStringLiteral("red.png"))));
        ASSERT_FALSE(image.isNull());
    }
    const QImage painted = paintOf(image, c.scale);
    const QColor inside = c.withImage ? QColor(Qt::red) : QColor(Qt::transparent);
    const QColor edge = c.edge.alpha() > 0 ? c.edge : inside;
    const int last = painted.width() - 1;
    const int middle = painted.width() / 2;
    const struct
    {
        const char *side;
        QPoint outermost;
        QPoint inward;
    } sides[] = {{"left", {0, middle}, {1, 0}},
                 {"right", {last, middle}, {-1, 0}},
                 {"top", {middle, 0}, {0, 1}},
                 {"bottom", {middle, last}, {0, -1}}};
    for (const auto &side : sides) {
        SCOPED_TRACE(side.side);
        const QColor outermost = painted.pixelColor(side.outermost);
        const QColor next = painted.pixelColor(side.outermost + side.inward);
        EXPECT_TRUE(near(outermost, edge)) << outermost.name(QColor::HexArgb).toStdString();
        EXPECT_TRUE(near(next, inside)) << next.name(QColor::HexArgb).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(RoundImage, RoundImageEdge, testing::Values(
    EdgeCase{"emptyAtOne", 1, false, Qt::blue},
    EdgeCase{"emptyAtTwo", 2, false, Qt::blue},
    EdgeCase{"imageAtOne", 1, true, Qt::blue},
    EdgeCase{"imageAtTwo", 2, true, Qt::blue},
    EdgeCase{"noEdge", 2, true, Qt::transparent}),
    [](const auto &info) { return std::string(info.param.name); });
