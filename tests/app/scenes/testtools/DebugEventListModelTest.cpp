/*
 * Tests the debug panel's event list model and the style helpers it reads. Each test owns a
 * VPNDebugLogger on a manual clock and a DebugEventListModel watching it. The logger appends on
 * the event loop, so `record` waits for the last message before any check. The model copies the
 * logger's list only when it is shown. It then follows the logger row by row with insert and
 * remove signals, plus eventAppended carrying the row to scroll to. While hidden it keeps its old
 * rows. Parametrised cases pin formatRelativeTime's rounding, and a table-driven test checks each
 * event type's colour, opacity and single-grapheme pictogram.
 */
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include "app/scenes/testtools/DebugEventListModel.h"
#include "app/scenes/testtools/DebugEventStyle.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;
using Type = DebugEvent::EventType;
using DebugEventStyle::PanelColor;

namespace {

// A logger of its own on a manual clock, and the panel's model on it.
class DebugEventListModelTest : public testing::Test
{
protected:
    // Records `count` events and waits until the logger holds them (it appends on the event loop).
    void record(int count, Type type = Type::logMessage)
    {
        // `recorded` carries across calls, so messages are numbered from 1 through the whole test
        // and never repeat.
        for (int i = 0; i < count; ++i)
            logger.addEvent(type, u"event %1"_s.arg(++recorded));
        const QString last = u"event %1"_s.arg(recorded);
        // Waiting for the last message instead of a count also works at the cap, where the size
        // stops growing.
        ASSERT_TRUE(waitUntil([&] { return !logger.events().isEmpty() && logger.events().last().message == last; }));
    }
    QString message(int row) const
    {
        return model.data(model.index(row), DebugEventListModel::MessageRole).toString();
    }

    ManualClock clock;
    // Members initialise in declaration order, and each takes the one above it, so the clock,
    // logger and model must stay in this order.
    VPNDebugLogger logger{clock};
    DebugEventListModel model{logger};
    int recorded = 0;
};

TEST_F(DebugEventListModelTest, ShowingTakesTheWholeListOnceThenAddsOneRowPerEvent)
{
    record(3);
    EXPECT_EQ(model.rowCount(), 0) << "a hidden panel follows nothing";

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy scrolls(&model, &DebugEventListModel::eventAppended);
    // Showing copies the three recorded events in one reset, not in three inserts.
    model.setShown(true);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(resets.size(), 1);

    record(2);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(message(4), u"event 5"_s);
    EXPECT_EQ(resets.size(), 1) << "an appended event must not reset the whole list";
    ASSERT_EQ(inserted.size(), 2);
    // rowsInserted arguments are parent, first and last, so the second insert covers row 4 alone.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 4);
    ASSERT_EQ(scrolls.size(), 2);
    // eventAppended carries the new row's index: 3, then 4.
    EXPECT_EQ(scrolls.at(0).at(0).toInt(), 3);
    EXPECT_EQ(scrolls.at(1).at(0).toInt(), 4);
}

TEST_F(DebugEventListModelTest, HiddenItKeepsItsRowsAndShownAgainItListsWhatCameMeanwhile)
{
    model.setShown(true);
    record(2);
    // Hiding keeps the two rows but stops following the logger.
    model.setShown(false);

    QSignalSpy changes(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy scrolls(&model, &DebugEventListModel::eventAppended);
    record(3);
    // Clearing the logger while hidden does not reach the model either, and event 6 lands in the
    // emptied logger.
    logger.clearLogs();
    record(1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(message(1), u"event 2"_s);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(scrolls.isEmpty());

    // Showing again reloads from the logger, which holds only event 6 after the clear.
    model.setShown(true);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(message(0), u"event 6"_s);
}

TEST_F(DebugEventListModelTest, ClearingEmptiesTheLoggerForEveryListenerWithoutAScroll)
{
    // A second shown model on the same logger checks that the clear reaches every listener.
    DebugEventListModel other(logger);
    model.setShown(true);
    other.setShown(true);
    record(4);

    QSignalSpy scrolls(&model, &DebugEventListModel::eventAppended);
    QSignalSpy counts(&model, &DebugEventListModel::countChanged);
    // The model's clearLogs empties the logger itself, so both models drop their rows.
    // countChanged fires once, and no scroll is requested.
    model.clearLogs();
    EXPECT_TRUE(logger.events().isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(other.rowCount(), 0);
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(counts.size(), 1);
    EXPECT_TRUE(scrolls.isEmpty());
}

// At the logger's cap the count stops changing: each new event still asks for a scroll, and
// the oldest rows leave at the top one at a time.
TEST_F(DebugEventListModelTest, AtTheCapTheOldestRowsLeaveAndEachEventStillScrolls)
{
    // The logger is full before the model is shown, so the model starts at the cap.
    record(VPNDebugLogger::maximumEvents);
    model.setShown(true);
    ASSERT_EQ(model.rowCount(), VPNDebugLogger::maximumEvents);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy scrolls(&model, &DebugEventListModel::eventAppended);
    // Two more events push out events 1 and 2. Each removal takes row 0 alone, and each append
    // asks to scroll to the last row, maximumEvents - 1. The first row then reads event 3.
    record(2);

    EXPECT_EQ(model.rowCount(), VPNDebugLogger::maximumEvents);
    EXPECT_EQ(message(0), u"event 3"_s);
    EXPECT_EQ(message(VPNDebugLogger::maximumEvents - 1), u"event 5002"_s);
    EXPECT_TRUE(resets.isEmpty());
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 0);
    ASSERT_EQ(scrolls.size(), 2);
    EXPECT_EQ(scrolls.at(0).at(0).toInt(), VPNDebugLogger::maximumEvents - 1);
    EXPECT_EQ(scrolls.at(1).at(0).toInt(), VPNDebugLogger::maximumEvents - 1);
}

TEST_F(DebugEventListModelTest, ARowShowsItsTimesPictogramMessageDurationAndColour)
{
    // Fixed times keep the formatted columns exact.
    clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 41, 7, 250)));
    logger.startConnection(u"Berlin"_s);
    // The next events come 1250 ms after the connection start.
    clock.setNow(clock.now().addMSecs(1250));
    logger.addEvent(Type::connectResponse, u"📥 Connect response (200)\nResponse: ok"_s, 0.0421);
    logger.addEvent(Type::logMessage, u"no duration"_s);
    ASSERT_TRUE(waitUntil([&] { return logger.events().size() == 3; }));
    model.setShown(true);

    const QModelIndex row = model.index(1);
    // 09:41:07.250 plus 1.25 s gives 09:41:08.500; relative to the start the row shows +1.25s.
    EXPECT_EQ(row.data(DebugEventListModel::WallClockTimeRole).toString(), u"09:41:08.500"_s);
    EXPECT_EQ(row.data(DebugEventListModel::RelativeTimeRole).toString(), u"+1.25s"_s);
    EXPECT_EQ(row.data(DebugEventListModel::IconRole).toString(),
              DebugEventStyle::iconForEventType(Type::connectResponse));
    EXPECT_EQ(row.data(DebugEventListModel::MessageRole).toString(), u"📥 Connect response (200)\nResponse: ok"_s);
    // A duration of 0.0421 s shows as 42ms, rounded to whole milliseconds.
    EXPECT_EQ(row.data(DebugEventListModel::DurationRole).toString(), u"42ms"_s);
    EXPECT_EQ(row.data(DebugEventListModel::BackgroundRole).value<QColor>(),
              DebugEventStyle::backgroundColorForEventType(Type::connectResponse));
    // An event added without a duration shows an empty duration.
    EXPECT_EQ(model.index(2).data(DebugEventListModel::DurationRole).toString(), QString());
    // Row 0 is the connection start itself, so it shows +0ms.
    EXPECT_EQ(model.index(0).data(DebugEventListModel::RelativeTimeRole).toString(), u"+0ms"_s);
}

struct TimeCase
{
    const char *name;
    double seconds;
    const char *expected;
};

class RelativeTime : public testing::TestWithParam<TimeCase>
{};

TEST_P(RelativeTime, MillisecondsBelowOneSecondElseSecondsWithTwoDecimals)
{
    EXPECT_EQ(DebugEventStyle::formatRelativeTime(GetParam().seconds), QString::fromUtf8(GetParam().expected));
}

// 0.9996 s is compared with one second before it is scaled, so it stays in milliseconds and rounds
// to 1000ms; the seconds form begins at 1.0. Negative values keep their sign. Large values still
// get two decimals, so .125 shows as .13.
INSTANTIATE_TEST_SUITE_P(TestTools, RelativeTime, testing::Values(
    TimeCase{"quarterSecond", 0.25, "250ms"},
    TimeCase{"comparedBeforeScaling", 0.9996, "1000ms"},
    TimeCase{"oneSecond", 1.0, "1.00s"},
    TimeCase{"duration", 0.0421, "42ms"},
    TimeCase{"zero", 0.0, "0ms"},
    TimeCase{"negative", -0.5, "-500ms"},
    // measured from a connection start that was never set
    TimeCase{"sinceTheEpoch", 1767225600.125, "1767225600.13s"}),
    [](const auto &info) { return std::string(info.param.name); });

// The row colours, written out as the panel's table lists them.
struct ShadeRow
{
    PanelColor color;
    // Alpha expected for every type in the row, checked to within 0.002.
    double opacity;
    QList<Type> types;
};

// Colours repeat across rows at different opacities. The test only requires that each type appears
// in exactly one row.
const QList<ShadeRow> shadeTable{
    {PanelColor::blue, 0.2, {Type::connectionStart, Type::disconnectionManual}},
    {PanelColor::orange, 0.2, {Type::connectRequest, Type::ipRequest, Type::disconnectionStart}},
    {PanelColor::purple, 0.2, {Type::connectResponse, Type::ipResponse}},
    {PanelColor::yellow, 0.2, {Type::tunnelOpening, Type::tunnelManuakOpening, Type::disconnectionPause}},
    {PanelColor::green, 0.2, {Type::tunnelOpened}},
    {PanelColor::green, 0.3, {Type::connectionSuccess, Type::pauseResumeSuccess, Type::authError, Type::webSocketMessage}},
    {PanelColor::red, 0.3, {Type::connectionFailure, Type::disconnectionError, Type::pauseResumeFailure, Type::pauseCancelled}},
    {PanelColor::indigo, 0.2, {Type::gatewaySwitch, Type::disconnectionSwitch}},
    {PanelColor::cyan, 0.2, {Type::networkRequest, Type::keepAliveRequest}},
    {PanelColor::mint, 0.2, {Type::networkResponse}},
    {PanelColor::teal, 0.2, {Type::vpnStatusChange}},
    {PanelColor::red, 0.25, {Type::disconnectionSystemNetwork, Type::disconnectionLowMemory, Type::disconnectionServerError,
                             Type::closeMenuStatusBar, Type::statusBarNotShowed}},
    {PanelColor::red, 0.2, {Type::disconnectionSystemVPN}},
    {PanelColor::orange, 0.3, {Type::disconnectionTimeout, Type::noInternetDetected, Type::logUIState,
                               Type::backgroundPingStart, Type::backgroundPing, Type::backgroundPingStop,
                               Type::appEnteredBackground, Type::appEnteredForeground, Type::startReconnect,
                               Type::failedToRestartVPNTunel, Type::pauseRequest, Type::pauseTimerExpired,
                               Type::silentPushReceived}},
    {PanelColor::gray, 0.3, {Type::disconnectionCancel, Type::logMessage, Type::pauseStateCleared, Type::deviceToken,
                             Type::noTokens}},
    {PanelColor::red, 0.4, {Type::disconnectionAppKill, Type::disconnectionForced, Type::refreshTriggered}},
    {PanelColor::orange, 0.25, {Type::disconnectionConfigError}},
    {PanelColor::purple, 0.25, {Type::disconnectionAuthError}},
    {PanelColor::blue, 0.25, {Type::disconnectionNetworkChanged}},
    {PanelColor::gray, 0.25, {Type::disconnectionSleepMode}},
    {PanelColor::green, 0.25, {Type::disconnectionSuccess, Type::openMenuStatusBar}},
    {PanelColor::yellow, 0.3, {Type::pauseStarted}},
    {PanelColor::blue, 0.3, {Type::pauseTimerSet, Type::pauseResumeRequest}},
    {PanelColor::purple, 0.3, {Type::pauseStateSaved}},
};

// Lists Type's enumerators in the order QMetaEnum reports their keys.
QList<Type> allTypes()
{
    const QMetaEnum types = QMetaEnum::fromType<Type>();
    QList<Type> all;
    for (int i = 0; i < types.keyCount(); ++i)
        all.append(Type(types.value(i)));
    return all;
}

TEST(DebugEventStyleTest, EveryTypeHasItsColourAtItsOpacity)
{
    QList<Type> listed;
    for (const ShadeRow &row : shadeTable) {
        for (const Type type : row.types) {
            listed.append(type);
            const QColor shade = DebugEventStyle::backgroundColorForEventType(type);
            const QColor base = DebugEventStyle::color(row.color);
            // rgb() drops alpha, so colour and opacity are checked separately.
            EXPECT_EQ(shade.rgb(), base.rgb()) << QMetaEnum::fromType<Type>().valueToKey(int(type));
            EXPECT_NEAR(shade.alphaF(), row.opacity, 0.002) << QMetaEnum::fromType<Type>().valueToKey(int(type));
        }
    }
    // The sorted list matches allTypes only if Type's enumerators are declared in ascending value
    // order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, allTypes()) << "each type is listed exactly once";
}

TEST(DebugEventStyleTest, EveryTypeHasOnePictogram)
{
    for (const Type type : allTypes()) {
        const QString icon = DebugEventStyle::iconForEventType(type);
        // The first grapheme boundary must be the end of the string, so each icon is one visible
        // character however many code units it takes.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, icon);
        EXPECT_EQ(finder.toNextBoundary(), icon.size()) << QMetaEnum::fromType<Type>().valueToKey(int(type));
        EXPECT_FALSE(icon.isEmpty());
        // The first code unit must lie above U+2000, which rules out ASCII and other plain
        // letters.
        EXPECT_GT(icon.at(0).unicode(), 0x2000) << "not an emoji: " << icon.toStdString();
    }
}

} // namespace
