/*
 * Checks CustomAlertManager's toast lifecycle on a ManualClock, where timers fire only when a test
 * advances time. A toast starts in Initial, turns to Icon at 20 ms and Expanding at 300 ms, turns
 * to Hiding at 300 ms plus its duration in seconds, and is removed 400 ms after that; zero,
 * negative and NaN durations all hide at 300 ms. Other tests cover ordering and a creation counter
 * that keeps rising after the list empties, hides of unknown or already removed ids, errors raised
 * on another thread being moved to the manager's thread, and CustomAlertListModel mirroring each
 * toast as a row through insert, change and remove signals instead of resets.
 */
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

#include "app/alerts/CustomAlertListModel.h"
#include "app/alerts/CustomAlertManager.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;

namespace {
struct Checkpoint
{
    // Milliseconds since the toast was shown; checkpoints are visited in order, and the clock is
    // advanced by the gap between them.
    int atMs;
    std::optional<AnimationPhase::Value> phase;  // none: the toast is gone
};

struct TimelineCase
{
    const char *name;
    // In seconds, as passed to showAlert.
    double duration;
    std::vector<Checkpoint> checkpoints;
};

class ToastTimeline : public testing::TestWithParam<TimelineCase>
{};
} // namespace

TEST_P(ToastTimeline, MovesThroughItsPhasesAndLeaves)
{
    const TimelineCase &c = GetParam();
    ManualClock clock;
    CustomAlertManager manager(clock);
    manager.showAlert(CustomAlertType::Warning, u"Title"_s, u"Message"_s, c.duration);
    ASSERT_EQ(manager.alerts().size(), 1);
    EXPECT_EQ(manager.alerts().first().phase, AnimationPhase::Initial);
    int elapsed = 0;
    for (const Checkpoint &checkpoint : c.checkpoints) {
        // Advances by the gap from the previous checkpoint: 19 ms, then 1 ms to reach 20.
        clock.advance(std::chrono::milliseconds(checkpoint.atMs - elapsed));
        elapsed = checkpoint.atMs;
        if (checkpoint.phase) {
            ASSERT_EQ(manager.alerts().size(), 1) << "at " << elapsed << " ms";
            EXPECT_EQ(manager.alerts().first().phase, *checkpoint.phase) << "at " << elapsed << " ms";
        } else {
            EXPECT_TRUE(manager.alerts().isEmpty()) << "at " << elapsed << " ms";
        }
    }
    // No timer is left pending once the toast has gone.
    EXPECT_EQ(clock.activeTimers(), 0);
}

// For twoSeconds: Icon at 20 ms, Expanding at 300 ms, Hiding at 300 + 2000 = 2300 ms, and gone 400
// ms later at 2700 ms.
INSTANTIATE_TEST_SUITE_P(CustomAlertManager, ToastTimeline, testing::Values(
    TimelineCase{"twoSeconds", 2, {{19, AnimationPhase::Initial}, {20, AnimationPhase::Icon},
                                   {299, AnimationPhase::Icon}, {300, AnimationPhase::Expanding},
                                   {2299, AnimationPhase::Expanding}, {2300, AnimationPhase::Hiding},
                                   {2699, AnimationPhase::Hiding}, {2700, std::nullopt}}},
    // hiding falls due with expanding, after it
    TimelineCase{"zero", 0, {{20, AnimationPhase::Icon}, {300, AnimationPhase::Hiding}, {699, AnimationPhase::Hiding},
                             {700, std::nullopt}}},
    TimelineCase{"negative", -5, {{300, AnimationPhase::Hiding}, {700, std::nullopt}}},
    TimelineCase{"notANumber", std::nan(""), {{300, AnimationPhase::Hiding}, {700, std::nullopt}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CustomAlertManager, ToastsRaisedTogetherKeepTheirOrderAndTheCounterNeverResets)
{
    ManualClock clock;
    CustomAlertManager manager(clock);
    // read as QML reads it, which makes the toasts' overlay at the first toast
    const auto raised = [&] { return manager.property("hasRaisedAlerts").toBool(); };
    EXPECT_FALSE(raised());
    manager.showAlert(CustomAlertType::Info, u"first"_s, {}, 1);
    // The flag turns true with the first toast.
    EXPECT_TRUE(raised());
    clock.advance(100ms);
    manager.showAlert(CustomAlertType::Error, u"second"_s, {}, 1);
    ASSERT_EQ(manager.alerts().size(), 2);
    EXPECT_EQ(manager.alerts().at(0).title, u"first"_s);
    // The first toast is 100 ms old, past the 20 ms mark, so it is in Icon; the second was only
    // just added.
    EXPECT_EQ(manager.alerts().at(0).phase, AnimationPhase::Icon);
    EXPECT_EQ(manager.alerts().at(1).phase, AnimationPhase::Initial);
    // The counter starts at 1.
    EXPECT_EQ(manager.alerts().at(0).creationOrder, 1);
    EXPECT_EQ(manager.alerts().at(1).creationOrder, 2);
    EXPECT_NE(manager.alerts().at(0).id, manager.alerts().at(1).id);

    // The first toast, shown at 0 ms for 1 s, is removed at 300 + 1000 + 400 = 1700 ms; the second
    // was shown at 100 ms, so it leaves at 1800 ms.
    clock.advance(1600ms);  // the older one leaves first
    ASSERT_EQ(manager.alerts().size(), 1);
    EXPECT_EQ(manager.alerts().first().title, u"second"_s);
    clock.advance(100ms);
    EXPECT_TRUE(manager.alerts().isEmpty());
    // The flag stays true after the list empties.
    EXPECT_TRUE(raised());
    manager.showAlert(CustomAlertType::Success, u"third"_s, {}, 1);
    // The counter continues at 3 instead of restarting once the list is empty.
    EXPECT_EQ(manager.alerts().first().creationOrder, 3);
}

TEST(CustomAlertManager, HidingAToastThatIsGoneChangesNothing)
{
    ManualClock clock;
    CustomAlertManager manager(clock);
    manager.showAlert(CustomAlertType::Info, u"t"_s, {}, 5);
    QSignalSpy changes(&manager, &CustomAlertManager::alertsChanged);
    // A freshly made id matches no toast.
    manager.hideAlert(QUuid::createUuid());
    clock.advance(400ms);
    EXPECT_EQ(manager.alerts().size(), 1);
    // only the live toast's own phases were published
    EXPECT_EQ(changes.count(), 2);

    // an early hide removes it; its own later timers find nothing
    manager.hideAlert(manager.alerts().first().id);
    // As in the timeline, a hiding toast is removed 400 ms later.
    clock.advance(400ms);
    EXPECT_TRUE(manager.alerts().isEmpty());
    changes.clear();
    // Ten seconds passes the 5 s toast's own hiding time, and its timers now find nothing to
    // publish.
    clock.advance(10s);
    EXPECT_EQ(changes.count(), 0);
}

TEST(CustomAlertManager, AnErrorRaisedOnAnotherThreadArrivesOnTheManagersThread)
{
    ManualClock clock;
    CustomAlertManager manager(clock);
    QThread *raisedOn = nullptr;
    // A direct connection runs the slot on the emitting thread, so raisedOn records where
    // alertsChanged was actually emitted.
    QObject::connect(&manager, &CustomAlertManager::alertsChanged, &manager,
                     [&] { raisedOn = QThread::currentThread(); }, Qt::DirectConnection);
    // join waits for the worker, so raiseError has returned before any check runs.
    std::thread([&] { manager.raiseError(u"Error"_s, u"Sign-in failed"_s); }).join();
    EXPECT_TRUE(manager.alerts().isEmpty());  // not before the manager's next turn
    ASSERT_TRUE(waitUntil([&] { return !manager.alerts().isEmpty(); }));
    EXPECT_EQ(raisedOn, manager.thread());
    const CustomAlertModel &toast = manager.alerts().first();
    EXPECT_EQ(toast.type, CustomAlertType::Error);
    EXPECT_EQ(toast.title, u"Error"_s);
    EXPECT_EQ(toast.message, u"Sign-in failed"_s);
    // raiseError gives its toasts a 4 s duration.
    EXPECT_EQ(toast.duration, 4);
    // 4 s gives removal at 300 + 4000 + 400 = 4700 ms, so at 4699 ms the toast is still present.
    clock.advance(4699ms);
    EXPECT_EQ(manager.alerts().size(), 1);
    clock.advance(1ms);
    EXPECT_TRUE(manager.alerts().isEmpty());
}

TEST(CustomAlertListModel, KeepsARowPerToastThroughItsPhases)
{
    ManualClock clock;
    CustomAlertManager manager(clock);
    manager.showAlert(CustomAlertType::Info, u"early"_s, {}, 1);
    CustomAlertListModel model;
    // The model picks up the toast that already exists when it is attached.
    model.setManager(&manager);
    ASSERT_EQ(model.rowCount(), 1);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    manager.showAlert(CustomAlertType::Error, u"late"_s, u"m"_s, 1);
    EXPECT_EQ(inserted.count(), 1);
    clock.advance(300ms);
    // Row 1 is the later toast; at 300 ms it is Expanding.
    EXPECT_EQ(model.data(model.index(1), CustomAlertListModel::PhaseRole).toInt(), int(AnimationPhase::Expanding));
    EXPECT_EQ(model.data(model.index(1), CustomAlertListModel::TitleRole).toString(), u"late"_s);
    EXPECT_EQ(model.data(model.index(1), CustomAlertListModel::TypeRole).toInt(), int(CustomAlertType::Error));
    // Icon at 20 ms and Expanding at 300 ms for each of the two rows make four dataChanged
    // signals.
    EXPECT_EQ(changed.count(), 4);  // two phases of each
    // Both 1 s toasts are removed at 1700 ms, and 300 ms plus 2 s passes that.
    clock.advance(2s);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(removed.count(), 2);
    // Rows are removed one at a time, never by resetting the model.
    EXPECT_EQ(reset.count(), 0);
}
