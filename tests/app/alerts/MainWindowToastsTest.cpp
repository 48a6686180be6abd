#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/alerts/CustomAlertManager.h"
#include "tools/screenshot/previews/ScreenPreviews.h"
#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

// A sign-in failure raised from any thread reaches the user: the main window draws the shared queue.
TEST(MainWindowToasts, TheRootSceneDrawsTheSharedToasts)
{
    ViewFixture fixture;
    ASSERT_NE(fixture.show(ScreenPreviews::all().make(u"root"_s, fixture.loader())), nullptr);
    EXPECT_EQ(fixture.item(u"toast"_s), nullptr);
    // a toast of no duration: gone 0.7 s later, before the next test
    CustomAlertManager::shared().showAlert(CustomAlertType::Error, u"Error"_s, u"Sign-in failed"_s, 0);
    EXPECT_TRUE(waitUntil([&] { return fixture.item(u"toast"_s) && fixture.item(u"toast"_s)->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return CustomAlertManager::shared().alerts().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return fixture.item(u"toast"_s) == nullptr; }));
}
