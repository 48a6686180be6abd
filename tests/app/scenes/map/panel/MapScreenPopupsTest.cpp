#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "resources/assets/Palette.h"
#include "tests/app/scenes/map/panel/MapScreen.h"
#include "tests/support/Harness.h"
#include "tests/support/view/PopupLook.h"

using namespace Qt::StringLiterals;

// The map's popups, each made at its first showing after the appearance turned dark, take the
// palette's dark colours and read from the leading side of an Arabic window.
TEST(MapScreenView, ItsPopupsFollowTheAppearanceAndTheDirectionAtTheirFirstShowing)
{
    MapScreen view({.size = {900, 640}, .arabic = true});
    Palette &palette = Palette::application();
    palette.setDark(true);
    view.publish(VPNConnectionState::connected(view.location(u"X0C"_s)));
    const QColor dark = palette.colors().popupBackground;

    QQuickItem *control = view.fixture.item(u"pauseControl"_s);
    ASSERT_NE(control, nullptr);
    QObject *tip = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // the control slides into place as the connection shows: the pointer follows it until the tip opens
        if (!control->property("hovered").toBool() && !view.fixture.hover(u"pauseControl"_s))
            return false;
        for (QObject *child : control->children()) {
            if (child->inherits("QQuickToolTipAttached"))
                tip = child->property("toolTip").value<QObject *>();
        }
        return tip && tip->property("opened").toBool();
    }));
    EXPECT_EQ(PopupLook::background(tip->property("contentItem").value<QQuickItem *>()), dark) << "tool tip";
    EXPECT_TRUE(tip->property("mirrored").toBool()) << "tool tip";

    ASSERT_TRUE(view.fixture.click(u"pauseControl"_s));
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (last = view.fixture.item(u"pauseMenuItem4"_s)) && last->isVisible(); }));
    EXPECT_EQ(PopupLook::background(last), dark) << "pause menu";
    const QQuickItem *title = PopupLook::textShowing(last, view.text(u"pauseMenuItem4"_s));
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
