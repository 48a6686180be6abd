#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "tests/support/FindItem.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// `line` laid over `under` at full coverage.
QColor over(QColor under, QColor line)
{
    const auto mix = [&](int from, int to) { return int(std::lround(from + (to - from) * line.alphaF())); };
    return QColor(mix(under.red(), line.red()), mix(under.green(), line.green()), mix(under.blue(), line.blue()));
}

// The width in device pixels of the outline that `row` shows across the middle of its left side: each
// pixel from the edge inwards counts by how far it has gone from the row's inside towards the outline
// laid over it in full. The inside is read 3 points in, short of the flag.
double outlineWidth(const QImage &image, QQuickItem *row, qreal scale)
{
    const QQuickItem *outline = findItem(row, u"serverRowOutline"_s);
    if (!outline || !outline->isVisible())
        return 0;
    const QPointF edge = row->mapToScene(QPointF(0, row->height() / 2)) * scale;
    const QPoint at(int(std::lround(edge.x())), int(std::floor(edge.y())));
    const int inward = int(std::lround(3 * scale));
    const QColor inside = image.pixelColor(at + QPoint(inward, 0));
    const QColor full = over(inside, outline->property("lineColor").value<QColor>());
    double width = 0;
    for (int x = 0; x < inward; ++x) {
        const double towardsLine = double(distance(image.pixelColor(at + QPoint(x, 0)), inside)) / distance(full, inside);
        width += std::clamp(towardsLine, 0.0, 1.0);
    }
    return width;
}

struct OutlineCase
{
    const char *row;
    bool hovered;
    double widthAtScale2;  // device pixels; on a screen of one pixel a point every outline is one
};

void PrintTo(const OutlineCase &c, std::ostream *out)
{
    *out << c.row << (c.hovered ? " hovered" : "");
}

class ServerRowOutline : public testing::TestWithParam<OutlineCase>
{};
} // namespace

// A connecting, selected or paused row strokes its outline (1 point, 1.5 under the pointer) on the row's
// edge, where the row's clip keeps the inner half; a connected or hovered row draws half a point inside.
// What shows inside is never thinner than one device pixel.
TEST_P(ServerRowOutline, ShowsTheInnerHalfOfAStrokeOnTheEdge)
{
    const OutlineCase &c = GetParam();
    for (const qreal scale : {2.0, 1.0}) {
        SCOPED_TRACE(scale == 2 ? "scale 2" : "scale 1");
        ViewFixture fixture({.size = {280, 300}, .scale = scale});
        ASSERT_NE(fixture.show(fixture.loader().load(u"qrc:/testviews/scenes/map/views/ServerRowOutlinesProbe.qml"_s,
                                                     ViewProperties())),
                  nullptr);
        const QString name = QString::fromLatin1(c.row) + u"Row"_s;
        if (c.hovered) {
            ASSERT_TRUE(fixture.hover(name));
        }
        const QImage image = ScreenWindow::grab(fixture.window());
        ASSERT_EQ(image.width(), int(280 * scale));
        EXPECT_NEAR(outlineWidth(image, fixture.item(name), scale), scale == 2 ? c.widthAtScale2 : 1.0, 0.25);
        EXPECT_TRUE(fixture.save(u"server-row-outlines-"_s + name + (c.hovered ? u"-hovered"_s : u""_s)));
    }
}

INSTANTIATE_TEST_SUITE_P(ServerRowView, ServerRowOutline, testing::Values(
    OutlineCase{"connecting", false, 1.0}, OutlineCase{"connecting", true, 1.5},
    OutlineCase{"selected", false, 1.0}, OutlineCase{"selected", true, 1.5},
    OutlineCase{"paused", false, 1.0}, OutlineCase{"paused", true, 1.5},
    OutlineCase{"connected", false, 1.0}, OutlineCase{"connected", true, 1.0},
    OutlineCase{"plain", true, 1.0}),
    [](const auto &info) { return std::string(info.param.row) + (info.param.hovered ? "Hovered" : ""); });
