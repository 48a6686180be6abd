/*
 * Checks watched(), which wraps an awaited task or Qt signal with a ContainerWatch. Each parameter
 * row picks what is awaited, whether there is a watch on the container QObject, and whether the
 * container is destroyed halfway through the wait. The test then expects the outcome to be
 * answered, failed or ContainerGone. A ManualClock drives time, so the awaited call or timer
 * finishes only when the test has advanced the clock a full second. It does so in two 500 ms
 * steps, with the container's destruction in between.
 */
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include <qcorosignal.h>

#include "foundation/async/ContainerGone.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

// A watched wait hands on what it awaited while its container lives, and ends with ContainerGone,
// whatever it awaited ended with, once the container went while it waited.
namespace {

enum class Awaiting { answer, failure, signal };
enum class Ends { answered, failed, containerGone };

// One row of the table; name becomes the test's name through the instantiation's name generator.
struct WatchedCase
{
    const char *name;
    Awaiting awaiting;
    bool underAContainer;
    bool containerGoes; // while the wait is under way
    Ends ends;
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const WatchedCase &watchedCase, std::ostream *out)
{
    *out << watchedCase.name;
}

// What a service awaits: a call that answers 7 or fails a second later.
QCoro::Task<int> callAnswering(Clock &clock)
{
    // Sleeps on the manual clock, so the call ends only when the test advances it.
    co_await clock.sleep(1s);
    co_return 7;
}

QCoro::Task<int> callFailing(Clock &clock)
{
    co_await clock.sleep(1s);
    throw std::runtime_error("store closed");
}

// The signal's sender outlives the container: only the watch can tell the wait from a plain one.
QCoro::Task<int> timeoutAnswering(ContainerWatch watch, ClockTimer &timer)
{
    // On the signal path, the watch wraps the timer's timeout signal instead of a task.
    co_await watched(watch, qCoro(&timer, &ClockTimer::timeout));
    co_return 7;
}

class Watched : public testing::TestWithParam<WatchedCase>
{
protected:
    QCoro::Task<int> wait(ContainerWatch watch)
    {
        if (GetParam().awaiting == Awaiting::signal) {
            // The timer starts when the wait is made, so the test's two 500 ms advances make it
            // fire.
            timer->start(1s);
            return timeoutAnswering(watch, *timer);
        }
        if (GetParam().awaiting == Awaiting::failure)
            return watched(watch, callFailing(clock));
        return watched(watch, callAnswering(clock));
    }

    ManualClock clock;
    // Created by the manual clock, so it fires only on clock.advance.
    std::unique_ptr<ClockTimer> timer = clock.createTimer();
    // A plain QObject whose destruction stands for the container going.
    std::unique_ptr<QObject> container = std::make_unique<QObject>();
};

TEST_P(Watched, HandsOnTheOutcomeUnlessTheContainerWentMeanwhile)
{
    const WatchedCase &given = GetParam();
    // A default ContainerWatch watches nothing, so the "outside" rows expect plain outcomes even
    // though containerGoes is set.
    const ContainerWatch watch = given.underAContainer ? ContainerWatch(container.get()) : ContainerWatch();
    auto outcome = std::make_shared<Outcome<int>>();
    // runner drives the coroutine and writes its result into outcome; it must stay alive for the
    // whole test.
    auto runner = detail::captureOutcome<int>(wait(watch), outcome);
    clock.advance(500ms);
    if (given.containerGoes)
        container.reset();
    EXPECT_FALSE(outcome->finished) << "the container's going ends no wait by itself";
    // Reaches the full second, so the awaited call or timer now completes.
    clock.advance(500ms);
    // Polls because the resumption may pass through the event loop rather than happen inside
    // advance.
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));

    switch (given.ends) {
    case Ends::answered:
        ASSERT_TRUE(outcome->ok());
        EXPECT_EQ(*outcome->value, 7);
        break;
    case Ends::failed:
        EXPECT_TRUE(outcome->errorAs<std::runtime_error>());
        break;
    case Ends::containerGone:
        EXPECT_TRUE(outcome->errorAs<ContainerGone>()) << "the caller would go on among freed services";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ContainerWatch, Watched,
    testing::Values(WatchedCase{"AnswerWhileItLives", Awaiting::answer, true, false, Ends::answered},
                    WatchedCase{"FailureWhileItLives", Awaiting::failure, true, false, Ends::failed},
                    WatchedCase{"SignalWhileItLives", Awaiting::signal, true, false, Ends::answered},
                    WatchedCase{"AnswerAfterItWent", Awaiting::answer, true, true, Ends::containerGone},
                    WatchedCase{"FailureAfterItWent", Awaiting::failure, true, true, Ends::containerGone},
                    WatchedCase{"SignalAfterItWent", Awaiting::signal, true, true, Ends::containerGone},
                    WatchedCase{"AnswerOutsideAnyContainer", Awaiting::answer, false, true, Ends::answered},
                    WatchedCase{"FailureOutsideAnyContainer", Awaiting::failure, false, true, Ends::failed}),
    [](const testing::TestParamInfo<WatchedCase> &info) { return std::string(info.param.name); });

} // namespace
