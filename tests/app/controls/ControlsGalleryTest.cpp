/*
 * Renders the controls gallery view in four combinations of left-to-right or Arabic layout and
 * light or dark appearance. Both animated rings are pinned to a manual clock, so every capture
 * shows the arc at the same point. After loading, the test checks that mirroring swaps the
 * horizontal order of a panel row and a link row. It then hovers four named controls in turn and
 * saves a capture for each.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/controls/AnimatedBorderModifier.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
class ControlsGallery : public testing::TestWithParam<ViewOptions>
{};
} // namespace

// Renders every control, its hover and the ring's states for review (VARNHOLD_SCREENSHOTS).
TEST_P(ControlsGallery, RendersEveryControlHoverAndRingState)
{
    ViewOptions options = GetParam();
    // A fixed 900 by 700 window overrides any size the parameter carried, so every capture has the
    // same frame.
    options.size = {900, 700};
    ViewFixture fixture(options);
    ASSERT_NE(fixture.show(fixture.loader().load(u"qrc:/testviews/controls/views/ControlsGallery.qml"_s, ViewProperties())),
              nullptr);
    // the spinning arc a fifth of a turn on, held still
    ManualClock clock;
    for (const QString &ring : {u"ring-animating"_s, u"ring-animating-row"_s}) {
        auto *item = qobject_cast<AnimatedBorderModifier *>(fixture.item(ring));
        ASSERT_NE(item, nullptr);
        item->setClock(clock);
    }
    // Both rings were given the same clock before this, so one advance moves them together.
    clock.advance(300ms);

    // mirrored, the panel's column comes first from the left
    QQuickItem *panelRow = fixture.item(u"galleryPanel0"_s);
    QQuickItem *linkRow = fixture.item(u"galleryLink"_s);
    ASSERT_TRUE(panelRow && linkRow);
    // In the left-to-right layouts the panel's column lies to the right of the link, so the
    // comparison expects true; with options.arabic it expects false.
    EXPECT_EQ(panelRow->mapToScene({}).x() > linkRow->mapToScene({}).x(), !options.arabic);

    for (const QString &hovered : {u"galleryLink"_s, u"galleryBack"_s, u"galleryLogout"_s, u"gallerySidebar"_s}) {
        ASSERT_TRUE(fixture.hover(hovered));
        // mid(7) drops the seven-character prefix "gallery", so "galleryLink" is saved as
        // controls-hover-link.
        EXPECT_TRUE(fixture.save(u"controls-hover-"_s + hovered.mid(7).toLower()));
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, ControlsGallery, testing::Values(
    ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = false, .dark = true},
    ViewOptions{.arabic = true, .dark = false}, ViewOptions{.arabic = true, .dark = true}),
    [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
