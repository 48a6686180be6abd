#include <QQuickWindow>

#include "JourneyFixture.h"
#include "app/window/MainWindowRule.h"

namespace {

// A user who keeps the client open: closes its window to the tray and brings it back from the
// popover, from a later launch and from a sign-in callback, again and again.
class MainWindowJourney : public JourneyFixture
{
protected:
    QQuickWindow &mainWindow() { return window().window(); }

    // Still the one main window: the one the client made at start, and no other window named so.
    bool isTheMainWindow() { return MainWindowRule::identified() == &mainWindow(); }
    bool closeMainWindow()
    {
        mainWindow().close();
        return waitFor([&] { return !mainWindow().isVisible(); }, "the main window to leave the screen")
            && waitFor([&] { return mainWindow().handle() && isTheMainWindow(); },
                       "the closed main window to be kept for its return");
    }
    bool mainWindowBack()
    {
        return waitFor([&] { return mainWindow().isVisible() && mainWindow().isExposed() && isTheMainWindow(); },
                       "the main window to be back");
    }
    bool reopenFromThePopover()
    {
        clickTray();
        return waitFor([&] { return popover() && popover()->window().isVisible(); }, "the popover")
            && popover()->click(QStringLiteral("statusBarTab-globe.americas.fill")) && mainWindowBack();
    }
};

} // namespace

TEST_F(MainWindowJourney, ClosedToTheTrayAndBroughtBackFromEveryWayIn)
{
    startClient();
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("mainButtonTitle")); }, "the main button"));
    const QString signedOut = textOf(QStringLiteral("mainButtonTitle"));

    step(QStringLiteral("popover-opened"));
    clickTray();
    ASSERT_TRUE(waitFor([&] { return popover() && popover()->window().isVisible(); }, "the popover"));
    clickTray();

    step(QStringLiteral("closed"));
    ASSERT_TRUE(closeMainWindow());
    step(QStringLiteral("reopened-from-the-popover"));
    ASSERT_TRUE(reopenFromThePopover());

    step(QStringLiteral("closed-after-the-popover"));
    ASSERT_TRUE(closeMainWindow());
    step(QStringLiteral("second-launch"));
    ASSERT_TRUE(secondLaunch());
    ASSERT_TRUE(mainWindowBack());

    // handed in while the window is on show: it must stay there
    step(QStringLiteral("sign-in-callback"));
    ASSERT_TRUE(secondLaunch(signInCallback()));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("mainButtonTitle")) != signedOut; }, "signed in"));
    ASSERT_TRUE(mainWindowBack());

    step(QStringLiteral("closed-when-signed-in"));
    ASSERT_TRUE(closeMainWindow());
    step(QStringLiteral("second-launch-when-signed-in"));
    ASSERT_TRUE(secondLaunch());
    ASSERT_TRUE(mainWindowBack());

    step(QStringLiteral("closed-again"));
    ASSERT_TRUE(closeMainWindow());
    step(QStringLiteral("reopened"));
    ASSERT_TRUE(reopenFromThePopover());
}
