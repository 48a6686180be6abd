/*
 * Starts a WatchedLaunch on a script written into a TestDesktop, or on a path with nothing there,
 * then waits for the ended signal. The signal's first argument says whether the program succeeded.
 * Only exit status 0 counts as success; exit 1, death by SIGTERM and a missing program all report
 * false.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "TestDesktop.h"
#include "platform/urlopener/WatchedLaunch.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

namespace {
struct EndCase
{
    const char *name;
    const char *body;  // null: a program that is not there
    bool succeeded;
};

class WatchedLaunchTest : public testing::TestWithParam<EndCase>
{};
} // namespace

TEST_P(WatchedLaunchTest, TellsHowTheProgramEnded)
{
    const EndCase &c = GetParam();
    const TestDesktop desktop;
    const QString program = c.body ? desktop.addProgram(u"bin/program"_s, QString::fromLatin1(c.body))
                                   : desktop.file(u"bin/absent"_s);
    WatchedLaunch launch;
    QSignalSpy ended(&launch, &WatchedLaunch::ended);

    launch.start(program, {u"https://example.com/terms"_s});

    // The missing program must still emit ended; waitUntil bounds the wait.
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_EQ(ended.takeFirst().at(0).toBool(), c.succeeded);
}

INSTANTIATE_TEST_SUITE_P(Programs, WatchedLaunchTest,
                         testing::Values(EndCase{"EndsWell", "exit 0", true},
                                         // the run command's stand-in on a page it cannot sign in on
                                         EndCase{"EndsWithAnError", "exit 1", false},
                                         EndCase{"KilledBySignal", "kill -TERM $$", false},
                                         EndCase{"NotThere", nullptr, false}),
                         [](const testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });
