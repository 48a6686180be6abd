/*
 * Runs four ways of waiting one second against a `ContainerClock`. That clock is built over a
 * `ManualClock` and an `AppContext`'s lifetime owner, and the same waits also run on the manual
 * clock alone. Virtual time moves only through `time.advance`, so each test decides exactly when a
 * wait falls due. A final test checks that a container's lifetime owner is already destroyed when
 * its services' destructors run.
 */
#include <QPointer>
#include <gtest/gtest.h>

#include "core/container/AppContext.h"
#include "core/container/ContainerClock.h"
#include "core/vpn/CancellableWait.h"
#include "tests/support/ManualClock.h"

// The waits on a container's clock: as the bare clock's while the container lives; once it has
// gone, they end at once with ContainerGone, so the task above them resumes into none of its freed
// services.
namespace {

using namespace std::chrono_literals;

struct WaitCase
{
    const char *name;
    // The wait takes a plain `Clock&` so one case can run on either the container clock or the
    // bare manual clock.
    std::function<QCoro::Task<>(Clock &clock)> wait;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const WaitCase &waitCase, std::ostream *out)
{
    *out << waitCase.name;
}

class ContainerClockWaits : public testing::TestWithParam<WaitCase>
{
protected:
    ManualClock time;
    std::unique_ptr<AppContext> container = std::make_unique<AppContext>();
    // Declared after `time` and `container` so both already exist when this member is constructed
    // from them.
    ContainerClock clock{time, container->lifetimeOwner()};
};

TEST_P(ContainerClockWaits, EndAfterTheirTimeWhileTheContainerLives)
{
    auto outcome = std::make_shared<Outcome<void>>();
    auto runner = detail::captureOutcome<void>(GetParam().wait(clock), outcome);
    // At 999ms the wait is not yet due; the next millisecond brings it to exactly one second.
    time.advance(999ms);
    EXPECT_FALSE(outcome->finished);
    time.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->ok());
}

TEST_P(ContainerClockWaits, EndWithContainerGoneAsSoonAsTheContainerGoes)
{
    auto outcome = std::make_shared<Outcome<void>>();
    auto runner = detail::captureOutcome<void>(GetParam().wait(clock), outcome);
    time.advance(500ms);
    // The container goes halfway through the wait, 500ms before the wait would fall due.
    container.reset();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; })) << "the wait went on after its container";
    EXPECT_TRUE(outcome->errorAs<ContainerGone>());
    // No active timers remain, so the ended wait also withdrew its timer from the manual clock.
    EXPECT_EQ(time.activeTimers(), 0);
}

TEST_P(ContainerClockWaits, OnTheBareClockAreNoContainers)
{
    auto outcome = std::make_shared<Outcome<void>>();
    auto runner = detail::captureOutcome<void>(GetParam().wait(time), outcome);
    // Destroying the container has no effect on a wait on the bare clock; it still finishes
    // normally after the full second.
    container.reset();
    time.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->ok());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, ContainerClockWaits,
    testing::Values(WaitCase{"Sleep", [](Clock &clock) { return clock.sleep(1s); }},
                    WaitCase{"SleepOfAnOwner",
                             [](Clock &clock) -> QCoro::Task<> {
                                 // The owner lives in the coroutine frame until the wait returns,
                                 // so it cannot end the wait early.
                                 QObject owner; // outlives the wait: only the container ends it
                                 co_await clock.sleep(1s, &owner);
                             }},
                    WaitCase{"SleepUnlessCancelled",
                             [](Clock &clock) -> QCoro::Task<> { co_await sleepUnlessCancelled(clock, 1s, {}); }},
                    WaitCase{"SleepOrThrow", [](Clock &clock) { return sleepOrThrow(clock, 1s, {}); }}),
    [](const testing::TestParamInfo<WaitCase> &info) { return std::string(info.param.name); });

TEST(ContainerLifetime, EndsBeforeAnyOfItsServicesGoes)
{
    // a wait that a service's destruction ends must already see its container gone
    struct Witness
    {
        explicit Witness(const QObject *owner, bool &ownerWasGone) : owner(owner), ownerWasGone(ownerWasGone) {}
        // The `QPointer` is null once the lifetime owner is destroyed, so this records whether the
        // owner went before the service did.
        ~Witness() { ownerWasGone = owner.isNull(); }
        QPointer<const QObject> owner;
        bool &ownerWasGone;
    };
    bool ownerWasGone = false;
    {
        AppContext container;
        container.registerLazy<Witness>(
            [&] { return std::make_shared<Witness>(container.lifetimeOwner(), ownerWasGone); });
        container.resolve<Witness>();
    }
    EXPECT_TRUE(ownerWasGone);
}

} // namespace
