/*
 * Checks startDetached, which runs a task with no awaiting caller under an owner QObject and a
 * name. A failure is logged as a warning naming the task and its error, and an outcome handler
 * runs only while the owner lives. A failure after the owner went gives no warning, and a
 * ContainerGone ending logs nothing at all. A ManualClock drives each task's sleep, so each
 * outcome arrives only on clock.advance.
 */
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "foundation/async/StartDetached.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"

namespace {
QCoro::Task<int> answerAfter(Clock &clock, std::chrono::milliseconds delay, int value)
{
    co_await clock.sleep(delay);
    co_return value;
}

QCoro::Task<> failAfter(Clock &clock, std::chrono::milliseconds delay)
{
    co_await clock.sleep(delay);
    throw std::runtime_error("gateway gone");
}
} // namespace

TEST(StartDetached, LogsAThrowingTaskUnderItsNameAndLetsNothingEscape)
{
    ManualClock clock;
    QObject owner;
    LogCapture log("varnhold.tasks");
    // The owner lives throughout, so the failure counts as one worth warning about.
    startDetached(failAfter(clock, 1s), &owner, "gateway fetch");
    clock.advance(1s);
    // Exactly one warning, which carries both the task's name and the exception's message.
    ASSERT_EQ(log.warnings().size(), 1);
    EXPECT_TRUE(log.warnings().first().contains("gateway fetch"));
    EXPECT_TRUE(log.warnings().first().contains("gateway gone"));
}

TEST(StartDetached, HandsTheOutcomeToItsLivingContextOnly)
{
    ManualClock clock;
    auto kept = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    std::optional<int> keptValue;
    std::optional<int> goneValue;
    startDetached(answerAfter(clock, 1s, 7), kept.get(), "kept", [&](int value) { keptValue = value; });
    startDetached(answerAfter(clock, 1s, 9), gone.get(), "gone", [&](int value) { goneValue = value; });
    // Destroyed before the answer arrives one second later.
    gone.reset();
    clock.advance(1s);
    EXPECT_EQ(keptValue, 7);
    // The handler is not called for an owner that has gone, even though its task answered.
    EXPECT_FALSE(goneValue.has_value());
}

TEST(StartDetached, AFailureAfterItsOwnerWentIsNoWarning)
{
    ManualClock clock;
    auto owner = std::make_unique<QObject>();
    LogCapture log("varnhold.tasks");
    startDetached(failAfter(clock, 1s), owner.get(), "socket reconnection");
    // The owner goes before the failure, so the error reaches no one and is not warned about.
    owner.reset();
    clock.advance(1s);
    EXPECT_TRUE(log.warnings().isEmpty());
}

TEST(StartDetached, ATaskWhoseContainerWentEndsWithoutAWord)
{
    ManualClock clock;
    QObject owner; // still there: only the container went
    LogCapture log("varnhold.tasks");
    startDetached(
        [](Clock &clock) -> QCoro::Task<> {
            co_await clock.sleep(1s);
            throw ContainerGone();
        }(clock),
        &owner, "state refresh");
    clock.advance(1s);
    // No line at all is captured in the category, not just no warning; any captured lines are
    // printed on failure.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}
