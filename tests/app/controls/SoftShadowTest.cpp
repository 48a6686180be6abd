#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
struct ShadowCase
{
    const char *name;
    QSizeF shape;
    qreal offsetY;

    friend void PrintTo(const ShadowCase &c, std::ostream *os) { *os << c.name; }
};

class SoftShadowSlices : public testing::TestWithParam<ShadowCase>
{};
} // namespace

// The image's slices meet at most in the middle of the shadow, however small its shape: where they
// would overlap, OpenGL squeezes the far slice and the software renderer cuts it, and a short shape's
// shadow fell darker below it on a graphics card than on a software display. Both draw the blur as
// the image has it: at the same distance from the shape, above and below are equally dark.
TEST_P(SoftShadowSlices, MeetAtMostInTheMiddleSoEveryRendererDrawsTheSameBlur)
{
    const ShadowCase &c = GetParam();
    ViewFixture fixture{{.size = {520, 320}}};
    QQuickItem *probe = fixture.show(fixture.loader().load(
        u"qrc:/testviews/controls/views/SoftShadowProbe.qml"_s,
        ViewProperties().with(u"shapeSize"_s, c.shape).with(u"offsetY"_s, c.offsetY)));
    ASSERT_NE(probe, nullptr);
    QQuickItem *shadow = fixture.item(u"shadow"_s);
    ASSERT_NE(shadow, nullptr);
    const QObject *border = shadow->property("border").value<QObject *>();
    ASSERT_NE(border, nullptr);
    const auto slice = [border](const char *side) { return border->property(side).toInt(); };
    EXPECT_LE(slice("left") + slice("right"), shadow->width());
    EXPECT_LE(slice("top") + slice("bottom"), shadow->height());

    const QQuickItem *shape = fixture.item(u"shape"_s);
    const QImage window = fixture.window().grabWindow();
    const int middle = qRound(shape->x() + shape->width() / 2);
    for (const int distance : {12, 20, 26}) {
        SCOPED_TRACE(distance);
        // the shadow falls offsetY down: its rows are alike around the shape moved by as much
        const int above = qRound(shape->y() + c.offsetY) - distance - 1;
        const int below = qRound(shape->y() + shape->height() + c.offsetY) + distance;
        EXPECT_NEAR(qGray(window.pixel(middle, above)), qGray(window.pixel(middle, below)), 3);
    }
}

// the update button, a closed toast, a toast of two lines, a card
INSTANTIATE_TEST_SUITE_P(Shapes, SoftShadowSlices,
                         testing::Values(ShadowCase{"button", {220, 40}, 0}, ShadowCase{"closedToast", {44, 44}, 4},
                                         ShadowCase{"toast", {300, 58}, 4}, ShadowCase{"card", {320, 160}, 10}),
                         [](const testing::TestParamInfo<ShadowCase> &info) { return std::string(info.param.name); });
