#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "resources/assets/Palette.h"
#include "tests/app/scenes/map/panel/MapScreen.h"
#include "tests/support/Harness.h"
#include "tests/support/view/PopupLook.h"

using namespace Qt::StringLiterals;

namespace {
// Hovers the pause control until its tool tip opens; the tip, or null when it never opens.
QObject *openPauseTip(MapScreen &view)
{
    QQuickItem *control = view.fixture.item(u"pauseControl"_s);
    QObject *tip = nullptr;
    const bool opened = control && waitUntil([&] {
        // the control slides into place as the connection shows: the pointer follows it until the tip opens
        if (!control->property("hovered").toBool() && !view.fixture.hover(u"pauseControl"_s))
            return false;
        for (QObject *child : control->children()) {
            if (child->inherits("QQuickToolTipAttached"))
                tip = child->property("toolTip").value<QObject *>();
        }
        return tip && tip->property("opened").toBool();
    });
    return opened ? tip : nullptr;
}

// Opens the pause menu from its control; its last length, or null when it never shows.
QQuickItem *openPauseMenu(MapScreen &view)
{
    QQuickItem *last = nullptr;
    if (!view.fixture.click(u"pauseControl"_s))
        return nullptr;
    const bool shown = waitUntil([&] { return (last = view.fixture.item(u"pauseMenuItem4"_s)) && last->isVisible(); });
    return shown ? last : nullptr;
}

// The text of the pause menu's last length.
const QQuickItem *titleOf(MapScreen &view, QQuickItem *last)
{
    return PopupLook::textShowing(last, view.text(u"pauseMenuItem4"_s));
}
} // namespace

// The map's popups, each made at its first showing after the appearance turned dark, take the
// palette's dark colours and read from the leading side of an Arabic window.
TEST(MapScreenView, ItsPopupsFollowTheAppearanceAndTheDirectionAtTheirFirstShowing)
{
    MapScreen view({.size = {900, 640}, .arabic = true});
    Palette &palette = Palette::application();
    palette.setDark(true);
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    const QColor dark = palette.colors().popupBackground;

    QObject *tip = openPauseTip(view);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(PopupLook::background(tip->property("contentItem").value<QQuickItem *>()), dark) << "tool tip";
    EXPECT_TRUE(tip->property("mirrored").toBool()) << "tool tip";

    QQuickItem *last = openPauseMenu(view);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(PopupLook::background(last), dark) << "pause menu";
    const QQuickItem *title = titleOf(view, last);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(PopupLook::onLeadingSide(title, last, true)) << "pause menu";
    EXPECT_TRUE(view.fixture.save(u"map-pause-menu"_s));
    QTest::keyClick(&view.fixture.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !last->isVisible(); }));

    view.viewModel->router().presentAlert(MapRouterAlertType::error(AlertErrorType::custom(u"gone"_s), u"t"_s));
    QQuickItem *message = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // the dialog's column lays the message out across its width at the frame after the opening
        message = view.fixture.item(u"routerAlertMessage"_s);
        return message && message->isVisible() && message->width() == message->parentItem()->width();
    }));
    EXPECT_EQ(PopupLook::background(message), dark) << "alert";
    EXPECT_TRUE(PopupLook::onLeadingSide(message, PopupLook::popupOf(message), true)) << "alert";
    EXPECT_TRUE(view.fixture.save(u"map-alert"_s));
}

struct AppearanceSwitch
{
    bool arabic;
    bool fromDark;
};

class PopupsAcrossAnAppearanceSwitch : public testing::TestWithParam<AppearanceSwitch>
{};

// The pause menu and the tool tip, shown once and closed, take the new appearance when shown
// again after the appearance changed, and the menu left open takes the next change at once.
TEST_P(PopupsAcrossAnAppearanceSwitch, TakeTheNewColours)
{
    const AppearanceSwitch change = GetParam();
    MapScreen view({.size = {900, 640}, .arabic = change.arabic, .dark = change.fromDark});
    Palette &palette = Palette::application();
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    ASSERT_NE(openPauseTip(view), nullptr);
    QQuickItem *last = openPauseMenu(view);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(PopupLook::background(last), palette.colors().popupBackground);
    QTest::keyClick(&view.fixture.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !last->isVisible(); }));
    ASSERT_TRUE(view.fixture.hover(u"mainButton"_s));  // the tip closes as the pointer leaves its control

    palette.setDark(!change.fromDark);
    const PaletteColors now = palette.colors();
    QObject *tip = openPauseTip(view);
    ASSERT_NE(tip, nullptr);
    const auto *tipText = tip->property("contentItem").value<QQuickItem *>();
    EXPECT_EQ(PopupLook::background(tipText), now.popupBackground) << "tool tip";
    EXPECT_EQ(tipText->property("color").value<QColor>(), now.primaryText) << "tool tip";
    EXPECT_TRUE(view.fixture.save(u"map-pause-tip-switched-from"_s));
    ASSERT_EQ(openPauseMenu(view), last);
    const QQuickItem *title = titleOf(view, last);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(PopupLook::background(last), now.popupBackground) << "pause menu";
    EXPECT_EQ(title->property("color").value<QColor>(), now.primaryText) << "pause menu";
    EXPECT_TRUE(PopupLook::onLeadingSide(title, last, change.arabic)) << "pause menu";
    EXPECT_TRUE(view.fixture.save(u"map-pause-menu-switched-from"_s));

    palette.setDark(change.fromDark);
    const PaletteColors back = palette.colors();
    EXPECT_EQ(PopupLook::background(last), back.popupBackground) << "open pause menu";
    EXPECT_EQ(title->property("color").value<QColor>(), back.primaryText) << "open pause menu";
}

INSTANTIATE_TEST_SUITE_P(MapScreenView, PopupsAcrossAnAppearanceSwitch,
                         testing::Values(AppearanceSwitch{.arabic = false, .fromDark = false},
                                         AppearanceSwitch{.arabic = true, .fromDark = true}),
                         [](const testing::TestParamInfo<AppearanceSwitch> &info) {
                             return std::string(info.param.arabic ? "Arabic" : "English") +
                                    (info.param.fromDark ? "DarkToLight" : "LightToDark");
                         });
