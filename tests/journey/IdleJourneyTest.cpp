#include <gtest/gtest.h>

#include "JourneyFixture.h"
#include "tests/support/view/FrameCounter.h"

using namespace std::chrono_literals;

namespace {

// A client left alone draws nothing: on every tab, signed out and signed in, once a tab has come
// to rest, and the client has stopped asking the local service, its window swaps no frame.
class IdleJourney : public JourneyFixture
{
protected:
    void expectEveryTabStill(const QString &account)
    {
        for (const QString &icon : tabIcons) {
            step(account + QLatin1Char('-') + icon);
            ASSERT_TRUE(openTab(icon));
            // an answer arriving late (a slow or retried request) still changes what the tab shows
            ASSERT_TRUE(waitForQuiet());
            ASSERT_TRUE(comesToRest("the " + icon.toStdString() + " tab to come to rest after its answers"));
            const FrameCounter frames(window().window());
            pumpEvents(3s);
            EXPECT_EQ(frames.frames(), 0) << "frames swapped in 3 s on the " << icon.toStdString() << " tab, "
                                          << account.toStdString();
        }
    }
};

TEST_F(IdleJourney, NoFrameWhileNothingMovesOnAnyTab)
{
    startClient();
    ASSERT_NO_FATAL_FAILURE(expectEveryTabStill(QStringLiteral("signed-out")));
    ASSERT_TRUE(openTab(tabIcons.first()));
    step(QStringLiteral("sign-in"));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());
    ASSERT_NO_FATAL_FAILURE(expectEveryTabStill(QStringLiteral("signed-in")));
}

}  // namespace
