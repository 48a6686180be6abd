/*
 * Tests `VPNDebugLogger`, which records `DebugEvent`s through queued appends. Events therefore
 * appear only after the event loop runs, in call order, with one `eventAppended` each,
 * `eventsDropped` past `maximumEvents`, and `logsCleared` on a clear. A `ManualClock` supplies
 * every timestamp, so relative times and formatted logs can be compared exactly. The later tests
 * fix the text of each recording operation, the relative and wall-clock log formats, and the
 * console line.
 */
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "core/diagnostics/VPNDebugLogger.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"

using Type = DebugEvent::EventType;

namespace {

class VPNDebugLoggerTest : public testing::Test
{
protected:
    // Lets the queued appends land.
    const QList<DebugEvent> &flushed()
    {
        // Runs the queued appends before the list is read.
        pumpEvents();
        return logger.events();
    }
    // Seconds since the epoch on the manual clock, which is the relative time the logger uses
    // before any connection start.
    double nowSeconds() const { return double(clock.now().toMSecsSinceEpoch()) / 1000.0; }

    ManualClock clock;
    VPNDebugLogger logger{clock};
};

} // namespace

TEST_F(VPNDebugLoggerTest, AppendsAreQueuedAndKeepCallOrder)
{
    QSignalSpy appended(&logger, &VPNDebugLogger::eventAppended);
    logger.logMessage("one");
    logger.addEvent(Type::gatewaySwitch, "two", 1.5);
    EXPECT_TRUE(logger.events().isEmpty()); // not before the event loop runs

    const auto &events = flushed();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].message, "one");
    EXPECT_EQ(events[0].type, Type::logMessage);
    EXPECT_EQ(events[1].type, Type::gatewaySwitch);
    EXPECT_EQ(events[1].duration, 1.5);
    EXPECT_EQ(appended.count(), 2);
    EXPECT_EQ(logger.lastEventTime(), nowSeconds());
}

TEST_F(VPNDebugLoggerTest, EventsFromAnotherThreadLandOnTheLoggerThreadInOrder)
{
    Qt::HANDLE appendThread = nullptr;
    // Using the logger as context object, the slot records the thread that delivers
    // `eventAppended`.
    QObject::connect(&logger, &VPNDebugLogger::eventAppended, &logger,
                     [&] { appendThread = QThread::currentThreadId(); });
    // A worker sends 100 messages. After it has been joined, `waitUntil` lets the main thread
    // drain the queued appends, and the checks require them in send order.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (int i = 0; i < 100; ++i)
            logger.logMessage(QString::number(i));
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    ASSERT_TRUE(waitUntil([&] { return logger.events().size() == 100; }));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(logger.events()[i].message, QString::number(i));
    EXPECT_EQ(appendThread, QThread::currentThreadId());
}

TEST_F(VPNDebugLoggerTest, KeepsTheNewestEventsAndReportsDroppedRows)
{
    QSignalSpy dropped(&logger, &VPNDebugLogger::eventsDropped);
    // Two more than the cap: "0" and "1" are dropped, leaving "2" first. The drop signal may fire
    // more than once, so its counts are summed.
    for (int i = 0; i < VPNDebugLogger::maximumEvents + 2; ++i)
        logger.logMessage(QString::number(i));
    const auto &events = flushed();
    ASSERT_EQ(events.size(), VPNDebugLogger::maximumEvents);
    EXPECT_EQ(events.first().message, "2");
    EXPECT_EQ(events.last().message, QString::number(VPNDebugLogger::maximumEvents + 1));
    int total = 0;
    for (const auto &call : dropped)
        total += call.at(0).toInt();
    EXPECT_EQ(total, 2);
}

TEST_F(VPNDebugLoggerTest, ClearThenAddLeavesOnlyTheNewEvent)
{
    QSignalSpy cleared(&logger, &VPNDebugLogger::logsCleared);
    logger.logMessage("old");
    flushed();
    logger.clearLogs();
    logger.logMessage("new");
    const auto &events = flushed();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].message, "new");
    EXPECT_EQ(cleared.count(), 1);
}

TEST_F(VPNDebugLoggerTest, AppendsScheduledBeforeAClearLandAfterIt)
{
    logger.logMessage("scheduled");
    // The clear takes effect at once while the earlier append is still queued, so that append
    // lands afterwards and remains.
    logger.clearLogs();
    ASSERT_EQ(flushed().size(), 1);
}

TEST_F(VPNDebugLoggerTest, RelativeTimeIsSinceEpochBeforeAnyConnectionStart)
{
    logger.logMessage("early");
    const auto &events = flushed();
    ASSERT_EQ(events.size(), 1);
    // With no connection started, the relative time equals the epoch seconds, and the formatted
    // relative log prints it with two decimals.
    EXPECT_EQ(events[0].relativeTime, nowSeconds());
    EXPECT_TRUE(logger.getFormattedLogRelative().startsWith(QStringLiteral("[%1s] early").arg(nowSeconds(), 0, 'f', 2)));

    logger.logConnectionFailure("boom");
    // A failure logged before any start also measures its duration from the epoch.
    EXPECT_EQ(flushed().last().duration, nowSeconds());
}

TEST_F(VPNDebugLoggerTest, RelativeTimesCountFromTheConnectionStart)
{
    // A `nullopt` server is named "fastest server". The events at 0, 250ms and 1250ms print as
    // "0ms", "250ms" and "1.25s", separated by blank lines.
    logger.startConnection(std::nullopt);
    clock.advance(250ms);
    logger.logTunnelOpening();
    clock.advance(1000ms);
    logger.logConnectionSuccess("Amsterdam", "10.0.0.1");
    flushed();
    EXPECT_EQ(logger.getFormattedLogRelative(),
              "[0ms] 🚀 Starting connection to fastest server\n\n"
              "[250ms] 🔧 Opening VPN tunnel...\n\n"
              "[1.25s] 🎉 Connection successful!\nServer: Amsterdam\nIP: 10.0.0.1\nTotal time: 1.25s (1.25s)");
    // The wall-clock form prefixes each event with local HH:mm:ss.zzz followed by the time since
    // the start.
    const QString clockText = clock.now().toLocalTime().toString("HH:mm:ss.zzz");
    EXPECT_TRUE(logger.getFormattedLog().endsWith(QStringLiteral("[%1 | +1.25s] 🎉 Connection successful!\n"
                                                                  "Server: Amsterdam\nIP: 10.0.0.1\n"
                                                                  "Total time: 1.25s (1.25s)").arg(clockText)));
}

// Before any connection start there is no time since it: the console line gives none, not the time
// since 1970.
TEST_F(VPNDebugLoggerTest, TheConsoleLineGivesATimeSinceTheConnectionStartOnlyOnceOneStarted)
{
    const LogCapture console("varnhold.diagnostics");
    const auto clockText = [&] { return clock.now().toLocalTime().toString("HH:mm:ss.zzz"); };
    // The early line has no connection start, so it carries only the clock time.
    const QString early = clockText();
    logger.logMessage("early");
    flushed();
    logger.startConnection(std::nullopt);
    clock.advance(1250ms);
    logger.logMessage("later");
    flushed();
    EXPECT_TRUE(console.lines().contains("[VPNDebugLogger] [" + early + "] early")) << console.lines().join('\n').toStdString();
    EXPECT_TRUE(console.lines().contains("[VPNDebugLogger] [" + clockText() + " | +1.25s] later"))
        << console.lines().join('\n').toStdString();
}

TEST_F(VPNDebugLoggerTest, FormattedLogOfNothingAndOfOneEvent)
{
    // An empty log gives an empty string, and a single event has no blank-line separator.
    EXPECT_EQ(logger.getFormattedLog(), "");
    logger.startConnection(QStringLiteral("Paris"));
    flushed();
    EXPECT_FALSE(logger.getFormattedLog().contains("\n\n"));
    EXPECT_EQ(logger.getFormattedLogRelative(), "[0ms] 🚀 Starting connection to Paris");
}

// The header lookup is case-sensitive, so the lower-case key reads as "Not provided". Only 200–299
// count as success, absent data counts as 0 bytes, and 0.25 seconds prints as "250ms".
struct ResponseCase { const char *name; int status; QHash<QString, QString> headers; std::optional<QByteArray> data; const char *expected; };
class NetworkResponse : public testing::TestWithParam<ResponseCase> {};

TEST_P(NetworkResponse, MarksSuccessAndReadsTheDataCentreHeaderExactly)
{
    ManualClock clock;
    VPNDebugLogger logger(clock);
    const auto &c = GetParam();
    logger.logNetworkResponse("https://gw/v1/state", c.status, c.data, 0.25, c.headers);
    pumpEvents();
    ASSERT_EQ(logger.events().size(), 1);
    EXPECT_EQ(logger.events()[0].type, Type::networkResponse);
    EXPECT_EQ(logger.events()[0].duration, 0.25);
    EXPECT_EQ(logger.events()[0].message, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, NetworkResponse, testing::Values(
    ResponseCase{"ok299", 299, {{"X-Dc-Id", "ams-1"}}, QByteArray("abc"),
                 "✅ Network Response (299)\nURL: https://gw/v1/state\nX-Dc-Id: ams-1\nResponse Size: 3 bytes\nDuration: 250ms"},
    ResponseCase{"redirect300", 300, {}, std::nullopt,
                 "❌ Network Response (300)\nURL: https://gw/v1/state\nX-Dc-Id: Not provided\nResponse Size: 0 bytes\nDuration: 250ms"},
    ResponseCase{"info199LowerCaseKey", 199, {{"x-dc-id", "ams-1"}}, QByteArray(),
                 "❌ Network Response (199)\nURL: https://gw/v1/state\nX-Dc-Id: Not provided\nResponse Size: 0 bytes\nDuration: 250ms"},
    ResponseCase{"noResponse", 0, {}, std::nullopt,
                 "❌ Network Response (0)\nURL: https://gw/v1/state\nX-Dc-Id: Not provided\nResponse Size: 0 bytes\nDuration: 250ms"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VPNDebugLoggerTest, MessagesOfTheRecordingOperations)
{
    // All rows are recorded first and flushed once, so event i must match row i in both type and
    // message.
    struct Row { std::function<void()> record; Type type; QString message; };
    // The retry with no status shows the question-mark icon, body lines are sorted by key, and
    // status 7 prints as Unknown(7). The pause timer shows both its label and its seconds.
    const std::vector<Row> rows{
        {[&] { logger.logNetworkRequest("GET https://gw/v1/cities"); }, Type::networkRequest,
         "🌐 Network Request\nURL: GET https://gw/v1/cities"},
        {[&] { logger.logRetryAttempt("https://gw/v1/x", 2, std::nullopt, "timed out", "retry"); }, Type::networkRequest,
         "🔄 RETRY #2 ❓ https://gw/v1/x - timed out → retry"},
        {[&] { logger.logAppActivationPing("https://p", false, 503, 1.5, QStringLiteral("down")); }, Type::networkRequest,
         "❌ App Activation Ping\nURL: https://p\nResponse time: 1.50s (Status: 503) - down"},
        {[&] { logger.logConnectResponse("https://gw/v1/connect", 200, "ok", 0.1); }, Type::connectResponse,
         "📥 Connect response (200) in 100ms\nResponse: ok)"},
        {[&] { logger.logConnectRequest("https://gw/v1/connect", {{"b", 2}, {"a", "x"}}); }, Type::connectRequest,
         "📤 Connect request to https://gw/v1/connect\n  a: x\n  b: 2"},
        {[&] { logger.logVPNStatusChange(1, 7); }, Type::vpnStatusChange, "📊 VPN Status: Disconnected → Unknown(7)"},
        {[&] { logger.logManualTunnelOpening(); }, Type::tunnelManuakOpening, "🔧 Opening Manual VPN tunnel..."},
        {[&] { logger.failedToRestartVPNTunel("gone"); }, Type::failedToRestartVPNTunel, "👀 Failed to restart tunnel: gone"},
        {[&] { logger.logTimeoutDisconnection("connect", 10, 10.5); }, Type::disconnectionTimeout,
         "⏱️ Timeout disconnection\nOperation: connect\nExpected timeout: 10.00s\nActual duration: 10.50s\n"
         "Network: macOS Network - detailed info needed"},
        {[&] { logger.logPauseTimerSet(300, "5 min"); }, Type::pauseTimerSet, "⏰ Pause timer set for 5 min (300.00s)"},
        {[&] { logger.logAppEnteredBackground(true); }, Type::appEnteredBackground, "📱➡️🌙 App entered background (VPN Connected)"},
        {[&] { logger.logBackgroundPingRequest(3, "https://p", true, 0.2, std::nullopt); }, Type::backgroundPing,
         "✅ Background Ping #3\nURL: https://p\nResponse time: 200ms"},
        {[&] { logger.logWebSocketMessage("hello"); }, Type::webSocketMessage, "WebSocket: hello"},
        {[&] { logger.logDeviceToken("Token:", "abc"); }, Type::deviceToken, "Token: abc"},
        {[&] { logger.logSilentPush("logout"); }, Type::silentPushReceived, "📳 Silent push received. logout"},
        {[&] { logger.logStatusBarNotShowed(); }, Type::statusBarNotShowed, "Could not configure menu status bar"},
        {[&] { logger.logUIState(QStringLiteral("connected")); }, Type::logUIState, "📱 UI state: connected"},
    };
    for (const Row &row : rows)
        row.record();
    const auto &events = flushed();
    ASSERT_EQ(events.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(events[i].type, rows[i].type) << i;
        EXPECT_EQ(events[i].message, rows[i].message) << i;
    }
}

TEST_F(VPNDebugLoggerTest, NoInternetWithoutStartDateOrNetworkInfo)
{
    // A missing start date gives "No active connection", and empty network info gives "Standard
    // network check".
    logger.logNoInternetDetected("connected", std::nullopt, "");
    const QString withoutStart = flushed().last().message;
    EXPECT_TRUE(withoutStart.startsWith("🌐 No Internet Connection Detected\nCurrent VPN State: connected\n"
                                        "No active connection\nNetwork Info: Standard network check\nDevice: "));

    // A start two seconds before now prints as "2.00s".
    logger.logNoInternetDetected("connected", clock.now().addSecs(-2), "wifi");
    EXPECT_TRUE(flushed().last().message.contains("\nTime since connection start: 2.00s\nNetwork Info: wifi\n"));
}

TEST_F(VPNDebugLoggerTest, DisconnectionTimesCountFromTheirOwnStart)
{
    // `events[0]` is the connection start. The disconnection time counts from `startDisconnection`
    // (500ms), while the cancel's duration counts from the connection start (3.5s).
    logger.startConnection(QStringLiteral("Oslo"));
    clock.advance(3000ms);
    logger.startDisconnection("user");
    clock.advance(500ms);
    logger.logSuccessfulDisconnection();
    logger.logCancelDisconnection("tunnel");
    const auto &events = flushed();
    EXPECT_EQ(events[1].message, "🛑 Starting disconnection: user");
    EXPECT_EQ(events[2].message, "✅ Disconnection completed successfully\nDisconnection time: 500ms");
    EXPECT_EQ(events[2].duration, 0.5);
    EXPECT_EQ(events[3].message, "🚫 Connection cancelled by user\nPhase: tunnel\nDuration: 3.50s");
}

TEST_F(VPNDebugLoggerTest, ErrorDisconnectionCarriesDescriptionAndDetails)
{
    // The message takes the exception's `what()` text, then the detailed error info, then the
    // system text.
    logger.logErrorDisconnection(std::runtime_error("tunnel refused"), "connect");
    const QString message = flushed().last().message;
    EXPECT_TRUE(message.startsWith("❌ Error disconnection: tunnel refused\nContext: connect\nError Details: Domain: "));
    EXPECT_TRUE(message.contains("\nSystem: "));
}

TEST(VPNDebugLoggerShared, IsOneInstanceOnTheMainThread)
{
    // `shared` returns one instance, and that instance lives on the thread running the test.
    EXPECT_EQ(&VPNDebugLogger::shared(), &VPNDebugLogger::shared());
    EXPECT_EQ(VPNDebugLogger::shared().thread(), QThread::currentThread());
}
