/*
 * Renders the test tools in a view fixture and drives them through clicks and property changes.
 * The token sheet runs on a container of doubles, the diagnostic panel on its own logger and
 * manual clock, and the gateway picker and the token tool on the real container with the local
 * service. Screenshot tests run in four looks (English or mirrored Arabic, light or dark) from one
 * shared parameter list, named after each option's suffix. Token tests make their container the
 * process's current one through CurrentContainer for the whole test. Panel tests wait for the
 * logger's queued appends and for the list's atYEnd before they check anything.
 */
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/scenes/testtools/DebugEventListModel.h"
#include "app/scenes/testtools/GatewaySelectorBuilder.h"
#include "app/scenes/testtools/TokenDebugBuilder.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/tokens/TokenFileStorage.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/ContainerInstance.h"
#include "tests/support/ManualClock.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/view/SteppedAnimations.h"
#include "tests/support/view/ViewFixture.h"
#include "TokenToolDoubles.h"

using namespace Qt::StringLiterals;
using Type = DebugEvent::EventType;

namespace {

// Each tool in English and Arabic (mirrored), light and dark.
class TestToolViews : public testing::TestWithParam<ViewOptions>
{};

std::string optionName(const testing::TestParamInfo<ViewOptions> &info)
{
    // gtest parameter names allow only letters, digits and underscores, so dashes in the suffix
    // become underscores.
    return info.param.suffix().replace(u'-', u'_').toStdString();
}

// All four combinations of language and theme, shared by both parameterised suites instantiated at
// the end.
const auto allLooks = testing::Values(ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = true, .dark = false},
                                      ViewOptions{.arabic = false, .dark = true}, ViewOptions{.arabic = true, .dark = true});

ViewOptions sized(ViewOptions options, QSize size)
{
    // Takes the options by value, so the shared look is left unchanged and only this copy gets the
    // size.
    options.size = size;
    return options;
}

// Makes a container the process's current one while it lives.
class CurrentContainer
{
public:
    // Clears the current container on destruction. The guard must therefore be declared after its
    // container, so that it is destroyed first.
    explicit CurrentContainer(AppContext &context) { AppContext::setCurrent(&context); }
    ~CurrentContainer() { AppContext::setCurrent(nullptr); }
};

// --- the token tool's sheet, made by its builder on a container of doubles ---

TEST_P(TestToolViews, TokenSheetRunsATappedRowAndClosesThroughItsRouter)
{
    ManualClock clock;
    QTemporaryDir home;
    // Seeded with an access and a refresh token but no email or recovery token. The backup file in
    // the empty temporary folder has no copy, which the info output below reflects.
    auto keychain = std::make_shared<MemoryKeychain>(clock);
    keychain->tokens = TokenDataModel{u"access-token-of-the-test-user"_s, u"refresh"_s, std::nullopt, std::nullopt};
    TokenFileStorage file(home.path());
    CountingStateService state(clock);
    FakeAuthService auth;
    RecordingStatisticsAPI statistics;
    AppContext context;
    registerInstance<KeyChainStorageProtocol>(context, *keychain);
    registerInstance<TokenFileStorageProtocol>(context, file);
    registerInstance<StateServiceProtocol>(context, state);
    registerInstance<AuthServiceProtocol>(context, auth);
    registerInstance<StatisticsAPIServiceProtocol>(context, statistics);

    // Made current before the builder runs, and kept current until the test ends.
    const CurrentContainer current(context);

    ViewFixture fixture(sized(GetParam(), {300, 500}));
    int dismissals = 0;
    // The builder's close callback counts dismissals, so the close button's route through the
    // router can be checked.
    fixture.show(TokenDebugBuilder(context, fixture.loader(), clock).build([&] { ++dismissals; }));
    // Row 9 is the last of the ten token rows, so finding it means the whole list was built.
    ASSERT_NE(fixture.item(u"tokenDebugRow9"_s), nullptr);
    EXPECT_EQ(fixture.item(u"tokenDebugSheet"_s)->size(), QSizeF(300, 500));
    EXPECT_TRUE(fixture.save(u"token-debug"_s));

    LogCapture console("varnhold.testtools");
    fixture.click(u"tokenDebugRow6"_s);  // "Show Token Info"
    // The info action prints eight lines here: the header, four keychain lines (the access token,
    // the refresh token, the recovery note and the email), the missing-file line and the footer.
    // The clock is settled until all eight have arrived.
    EXPECT_TRUE(clock.settleUntil([&] { return console.lines().size() == 8; }));
    EXPECT_TRUE(console.contains(u"❌ File: No tokens"_s));
    // Row 2 clears tokens, which empties the keychain copy.
    fixture.click(u"tokenDebugRow2"_s);  // clear tokens
    EXPECT_EQ(keychain->tokens, std::nullopt);

    fixture.click(u"tokenDebugClose"_s);
    EXPECT_EQ(dismissals, 1);
}

// --- the diagnostic panel, on a logger of its own ---

class DebugPanel
{
public:
    // A fixed size and a fixed starting time make the rendered layout and timestamps the same on
    // every run.
    explicit DebugPanel(ViewOptions options)
        : fixture(sized(options, {450, 350}))
    {
        clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 41, 7, 250)));
        // Loaded visible and bound to this panel's model, so logged events reach the list
        // directly.
        view = fixture.load(u"scenes/testtools/DebugInfoView.qml"_s, nullptr, nullptr,
                            ViewProperties().with(u"isVisible"_s, true).with(u"events"_s, &model));
    }
    // Records events as a connection would, a little apart.
    void connect()
    {
        // Logs eight events in all, which is the count the settle call at the end waits for.
        logger.startConnection(u"Berlin"_s);
        // Moves the manual clock between events so each row carries its own timestamp.
        advance(40);
        logger.logConnectRequest(u"https://gw.example/v1/connect"_s, {{u"city"_s, u"BER"_s}, {u"country"_s, u"DE"_s}});
        advance(380);
        logger.logConnectResponse(u"https://gw.example/v1/connect"_s, 200, u"{\"serverIp\":\"10.0.0.1\"}"_s, 0.3804);
        advance(20);
        logger.logTunnelOpening();
        advance(1700);
        logger.logTunnelOpened(1.7);
        logger.logConnectionSuccess(u"Berlin"_s, u"10.0.0.1"_s);
        advance(2500);
        logger.addEvent(Type::noInternetDetected, u"📵 No internet: the path monitor reports no route"_s);
        logger.addEvent(Type::pauseTimerSet, u"⏲️ Pause timer set for 5m"_s, 300);
        EXPECT_TRUE(settle(8)) << "the panel did not scroll to the newest event";
    }
    // Only moves the clock; it processes no events.
    void advance(int milliseconds) { clock.setNow(clock.now().addMSecs(milliseconds)); }
    // Waits for the logger's queued appends and the panel's scroll.
    bool settle(qsizetype events)
    {
        // The logger appends through a queue, so the event count is polled before the list's
        // scroll position is checked.
        return waitUntil([&] { return logger.events().size() == events; }) && scrolledToEnd();
    }
    bool scrolledToEnd()
    {
        QQuickItem *list = fixture.item(u"debugEvents"_s);
        // The property is read again on each poll, because the list scrolls only after the model
        // has changed.
        return waitUntil([&] { return list->property("atYEnd").toBool(); });
    }

    // Members are built in declaration order: the clock, the logger on the clock, the model on the
    // logger, then the fixture. The constructor loads the view only once all of them exist.
    ManualClock clock;
    VPNDebugLogger logger{clock};
    DebugEventListModel model{logger};
    ViewFixture fixture;
    QQuickItem *view = nullptr;
};

TEST_P(TestToolViews, DebugPanelShowsThePlaceholderThenTheLiveLog)
{
    DebugPanel panel(GetParam());
    ASSERT_NE(panel.view, nullptr);
    // With no events, the placeholder shows and the list is hidden.
    EXPECT_TRUE(panel.fixture.item(u"debugPanelPlaceholder"_s)->isVisible());
    EXPECT_FALSE(panel.fixture.item(u"debugEvents"_s)->isVisible());
    EXPECT_TRUE(panel.fixture.save(u"debug-panel-empty"_s));

    panel.connect();
    EXPECT_FALSE(panel.fixture.item(u"debugPanelPlaceholder"_s)->isVisible());
    EXPECT_TRUE(panel.fixture.save(u"debug-panel"_s));
}

TEST(DebugPanelView, EachNewEventScrollsToTheBottomEvenAtTheCap)
{
    DebugPanel panel({});
    // Fills the log to its cap, so the next message replaces the oldest event instead of raising
    // the count.
    for (int i = 0; i < VPNDebugLogger::maximumEvents; ++i)
        panel.logger.logMessage(u"filler %1"_s.arg(i));
    ASSERT_TRUE(panel.settle(VPNDebugLogger::maximumEvents));

    QQuickItem *list = panel.fixture.item(u"debugEvents"_s);
    // Scrolls to the top (originY), so the list is clearly away from its end before the next event
    // arrives.
    list->setProperty("contentY", list->property("originY").toReal());
    ASSERT_FALSE(list->property("atYEnd").toBool());
    panel.logger.logMessage(u"one past the cap"_s);
    // the count is unchanged, yet the view moves to the newest row
    EXPECT_TRUE(panel.scrolledToEnd());
    // At the cap the model's count stays the same, so the scroll must be driven by the new row
    // rather than by a change in count.
    EXPECT_EQ(panel.model.count(), VPNDebugLogger::maximumEvents);
}

TEST(DebugPanelView, ClearEmptiesTheLogAndCloseAsksTheOwnerToHide)
{
    DebugPanel panel({});
    panel.connect();
    panel.fixture.click(u"debugPanelClear"_s);
    EXPECT_TRUE(panel.logger.events().isEmpty());
    EXPECT_TRUE(panel.fixture.item(u"debugPanelPlaceholder"_s)->isVisible());

    // Uses the string-based signal form to catch closeRequested on the QML item.
    QSignalSpy closing(panel.view, SIGNAL(closeRequested()));
    panel.fixture.click(u"debugPanelClose"_s);
    EXPECT_EQ(closing.size(), 1);

    // hidden, it follows nothing; shown again, it lists what came meanwhile
    panel.view->setProperty("isVisible", false);
    // Hiding the view stops the model from following the logger at once, before the fade ends.
    EXPECT_FALSE(panel.model.isShown());
    EXPECT_TRUE(waitUntil([&] { return !panel.view->isVisible(); }));
    panel.logger.logMessage(u"while hidden"_s);
    ASSERT_TRUE(waitUntil([&] { return panel.logger.events().size() == 1; }));
    // A hidden model ignores new events. Setting isVisible back reloads it from the logger.
    EXPECT_EQ(panel.model.count(), 0);
    panel.view->setProperty("isVisible", true);
    EXPECT_EQ(panel.model.count(), 1);
}

// The panel goes with the same 0.2 s ease in and out it comes with: half way it is half drawn, and
// a closing panel takes no clicks.
TEST(DebugPanelView, ComesAndGoesWithTheSameEaseOverAFifthOfASecond)
{
    using namespace std::chrono_literals;
    DebugPanel panel({});
    // Steps animations by hand, so opacity can be read at exact points of the 0.2 s fade.
    SteppedAnimations animations;
    panel.view->setProperty("isVisible", false);
    animations.step(100ms);
    // Half way through, the panel is still visible at about half opacity and already disabled.
    EXPECT_TRUE(panel.view->isVisible()) << "gone at once";
    EXPECT_NEAR(panel.view->opacity(), 0.5, 0.05);
    EXPECT_FALSE(panel.view->isEnabled());
    // 250 ms in total is past the 200 ms fade, so the panel is now hidden.
    animations.step(150ms);
    EXPECT_FALSE(panel.view->isVisible());

    panel.view->setProperty("isVisible", true);
    animations.step(100ms);
    EXPECT_NEAR(panel.view->opacity(), 0.5, 0.05);
    // When coming back, the panel takes input from the start of the fade-in.
    EXPECT_TRUE(panel.view->isEnabled());
    animations.step(150ms);
    EXPECT_EQ(panel.view->opacity(), 1.0);
}

// --- the gateway picker, on the real container and the local service ---

class GatewayPickerView : public WiringFixture, public testing::WithParamInterface<ViewOptions>
{};

TEST_P(GatewayPickerView, ListsTheDataCentresAndSelectsOne)
{
    // Started first so that resolve can find the real gateway service.
    startContainer();
    const auto gateways = resolve<GatewayServiceProtocol>();
    // Marks Paris so the screenshot shows a marked row.
    gateways->setCurrentGateway(GatewayModel{u"gw-paris.varnhold.example"_s});
    ViewFixture fixture(sized(GetParam(), {500, 600}));
    int dismissals = 0;
    fixture.show(GatewaySelectorBuilder(*context, fixture.loader()).build([&] { ++dismissals; }));
    ASSERT_NE(fixture.item(u"dataCenterRow0"_s), nullptr);
    EXPECT_FALSE(fixture.item(u"gatewayEmptyState"_s)->isVisible());
    fixture.hover(u"dataCenterRow2"_s);
    EXPECT_TRUE(fixture.save(u"gateway-selector"_s));

    // Row 3 of the built-in list is the Dallas data centre, which is stored with the https prefix.
    fixture.click(u"dataCenterRow3"_s);
    EXPECT_EQ(gateways->currentGateway().name, u"https://gw-dallas.varnhold.example"_s);

    // A one-second delay keeps the fetch open long enough to see the loading state and the
    // disabled refresh button.
    sim->setFault("/v1/api-gateways", FaultPlan{.delay = 1s});
    fixture.click(u"gatewayRefresh"_s);
    EXPECT_TRUE(fixture.item(u"gatewayLoading"_s)->isVisible());
    EXPECT_FALSE(fixture.item(u"gatewayRefresh"_s)->isEnabled());
    EXPECT_TRUE(fixture.save(u"gateway-selector-loading"_s));
    EXPECT_TRUE(waitUntil([&] { return !fixture.item(u"gatewayLoading"_s)->isVisible(); }, 15s));
    // After the fetch, the current gateway is the first served host, in host:port form with no
    // scheme.
    EXPECT_EQ(gateways->currentGateway().name, sim->gatewayUrl(0).authority());

    fixture.click(u"gatewayClose"_s);
    EXPECT_EQ(dismissals, 1);
}

// The token tool on the real container, signed in to the local service: a corrupted access
// token goes out with the statistics request, and the pipeline's refresh answers it.
class TokenToolOnTheContainer : public WiringFixture
{};

TEST_F(TokenToolOnTheContainer, ACorruptedAccessTokenReachesTheServiceAndIsRefreshedAway)
{
    startContainer();
    // Signs in against the local service first, so the keychain holds tokens to corrupt.
    const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
    ASSERT_TRUE(signedIn.ok() && *signedIn.value);
    const auto keychain = resolve<KeyChainStorageProtocol>();
    const auto stored = finish(keychain->getTokenDataModel());
    ASSERT_TRUE(stored.ok() && *stored.value);
    // Kept so the test can build the exact bearer header the corrupted request should carry.
    const QString accessToken = (*stored.value)->accessToken;
    const CurrentContainer current(*context);

    ViewFixture fixture({.size = {300, 500}});
    // Uses the system clock, since nothing in this test moves time by hand.
    fixture.show(TokenDebugBuilder(*context, fixture.loader(), Clock::system()).build([] {}));
    LogCapture console("varnhold.testtools");
    // Waits for the corruption line before tapping the statistics row, so the request goes out
    // with the damaged token.
    fixture.click(u"tokenDebugRow3"_s);  // corrupt the access token
    ASSERT_TRUE(waitUntil([&] { return console.lines().size() == 1; }));
    fixture.click(u"tokenDebugRow5"_s);  // statistics request
    ASSERT_TRUE(waitUntil([&] { return console.lines().size() == 3; }, 15s));
    EXPECT_EQ(console.lines(), (QStringList{u"💥 Access token corrupted"_s, u"📊 Starting statistics request..."_s,
                                            u"📊 Statistics request completed"_s}));

    const auto requests = sim->requests(u"/v1/statistics"_s);
    ASSERT_FALSE(requests.isEmpty());
    // The first statistics request carries the access token with the corruption suffix appended.
    EXPECT_EQ(requests.first().header("Authorization"), "Bearer " + (accessToken + u"_CORRUPTED"_s).toUtf8());
    const auto after = finish(keychain->getTokenDataModel());
    ASSERT_TRUE(after.ok() && *after.value);
    // After the pipeline's refresh, the keychain holds a token without the suffix.
    EXPECT_FALSE((*after.value)->accessToken.endsWith(u"_CORRUPTED"_s)) << "the refresh did not replace it";
}

INSTANTIATE_TEST_SUITE_P(TestTools, TestToolViews, allLooks, optionName);
INSTANTIATE_TEST_SUITE_P(TestTools, GatewayPickerView, allLooks, optionName);

} // namespace
