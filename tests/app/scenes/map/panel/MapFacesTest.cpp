#include <QPointer>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/connection/ConnectionStatusManager.h"
#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarPanelWiring.h"
#include "app/menubar/StatusBarTabs.h"
#include "app/scenes/map/MapBuilder.h"
#include "app/scenes/map/MapPopoverViewModel.h"
#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapViewModel.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "app/scenes/testtools/DebugPanel.h"
#include "app/scenes/testtools/GatewaySelectorBuilder.h"
#include "app/scenes/testtools/TokenDebugBuilder.h"
#include "app/scenes/testtools/TokenDebugViewModel.h"
#include "app/window/TabBarManager.h"
#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "resources/assets/Palette.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/view/PopupLook.h"
#include "tests/support/view/ViewFixture.h"
#include "text/TextCatalog.h"
#include "tools/servicesim/modules/SimTokens.h"

using namespace Qt::StringLiterals;

namespace {
// The first item at or below `root` whose name starts with `prefix`, in tree order.
QQuickItem *firstNamed(QQuickItem *root, const QString &prefix)
{
    if (!root)
        return nullptr;
    if (root->objectName().startsWith(prefix) && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = firstNamed(child, prefix))
            return found;
    return nullptr;
}

// The popover's panel as the menu bar builds it; its parts outlive its view, as the menu bar's do.
struct PopoverFace
{
    explicit PopoverFace(AppContext &context)
        : m_view(std::make_unique<ViewFixture>(ViewOptions{.size = PopoverWindow::kSize}))
        , fixture(*m_view)
        , tokenDebug(context, fixture.loader(), Clock::system())
        , popover(MapPopoverViewModel::make(context, Clock::system(), tokenDebug))
        , tabBarManager(context.resolve<StateServiceProtocol>())
        , tabs(tabBarManager, [](Tab) {})
        , wiring(*popover)
    {
    }
    // the view goes before the parts it shows
    ~PopoverFace() { m_view.reset(); }
    bool load()
    {
        return fixture.load(u"menubar/MenuStatusBarView.qml"_s, nullptr, popover->makeRouter(),
                            ViewProperties()
                                .with(u"viewModel"_s, popover.get())
                                .with(u"connectionStatus"_s, &popover->connectionStatusManager())
                                .with(u"panel"_s, &wiring)
                                .with(u"tabs"_s, &tabs)
                                .with(u"panelView"_s, ScreenLoader::viewUrl(MapPopoverViewModel::kPanelView)))
            != nullptr;
    }

private:
    std::unique_ptr<ViewFixture> m_view;

public:
    ViewFixture &fixture;
    TokenDebugBuilder tokenDebug;
    std::unique_ptr<MapPopoverViewModel> popover;
    TabBarManager tabBarManager;
    StatusBarTabs tabs;
    StatusBarPanelWiring wiring;
};

// The map tab's builder with the test-user tools' sheets, as the shell assembles them.
struct MapTab
{
    MapTab(AppContext &context, ViewFixture &fixture)
        : tokenDebug(context, fixture.loader(), Clock::system())
        , gatewaySelector(context, fixture.loader())
        , builder(context, fixture.loader(), Clock::system(), {tokenDebug, gatewaySelector, DebugPanel::kView})
    {
    }

    TokenDebugBuilder tokenDebug;
    GatewaySelectorBuilder gatewaySelector;
    MapBuilder builder;
};

// Both faces of the map screen on the real container and the local service, signed in, as the
// application builds them: the map tab through its builder, the popover's panel through its
// view model.
class MapFaces : public WiringFixture
{
protected:
    void SetUp() override
    {
        WiringFixture::SetUp();
        startContainer();
        const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
        ASSERT_TRUE(signedIn.ok() && *signedIn.value);
        AppContext::setCurrent(context.get());
    }
    void TearDown() override
    {
        AppContext::setCurrent(nullptr);
        WiringFixture::TearDown();
    }

    // Clicks the first row of the list (a country of one city, or a city of an expanded one).
    bool clickFirstRow(ViewFixture &fixture)
    {
        QQuickItem *row = nullptr;
        if (!waitUntil([&] { return (row = firstNamed(fixture.screen(), u"serverRow-list|"_s)) != nullptr; }))
            return false;
        return fixture.click(row->objectName());
    }
    // The signed-in account turns into a test account, as the account state tells.
    bool becomeTestAccount()
    {
        SimTokens &accounts = SimTokens::of(*sim);
        SimTokens::Account account = *accounts.account(email);
        account.isTest = true;
        accounts.addAccount(account);
        const auto state = resolve<StateServiceProtocol>();
        start(state->refreshState());
        return waitUntil([&] { return state->isTestUser(); });
    }
    QString title(ViewFixture &fixture) { return fixture.item(u"mainButtonTitle"_s)->property("text").toString(); }
    bool titleBecomes(ViewFixture &fixture, const QString &text)
    {
        return waitUntil([&] { return title(fixture) == text; }, 20s);
    }
};
} // namespace

TEST_F(MapFaces, ANewUserConnectsFromTheListSwitchesPausesResumesAndDisconnectsInTheMapTab)
{
    const LocalizableTable texts = R::string().localizable();
    ViewFixture fixture({.size = {900, 640}});
    MapTab tab(*context, fixture);
    MapBuilder &builder = tab.builder;
    ASSERT_NE(fixture.show(builder.build()), nullptr);
    ASSERT_TRUE(titleBecomes(fixture, texts.smart_connect().text()));

    ASSERT_TRUE(clickFirstRow(fixture));
    ASSERT_TRUE(titleBecomes(fixture, texts.disconnect().text())) << title(fixture).toStdString();
    const QString first = fixture.item(u"summaryCity"_s)->property("text").toString();
    EXPECT_TRUE(fixture.save(u"faces-map-connected"_s));

    // another country's row switches the connection
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"serverList"_s)->isEnabled(); }));
    QStringList names;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName().startsWith(u"serverRow-list|single|"_s) && item->isVisible())
            names << item->objectName();
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(fixture.screen());
    ASSERT_GE(names.size(), 2);
    // the title and the city change before the tunnel has gone down and up again: the switch has
    // arrived once the tunnel has left the connected state and come back to it
    VPNStateServiceProtocol &vpnState = *resolve<VPNStateServiceProtocol>();
    bool leftConnected = false;
    QObject watcher;
    QObject::connect(&vpnState, &VPNStateServiceProtocol::connectionStateChanged, &watcher,
                     [&](const VPNConnectionState &state) {
                         leftConnected |= state.kind() == VPNConnectionState::Case::switching
                             || state.kind() == VPNConnectionState::Case::connecting;
                     });
    ASSERT_TRUE(fixture.click(names.at(1)));
    ASSERT_TRUE(waitUntil([&] {
        return leftConnected && vpnState.connectionState().kind() == VPNConnectionState::Case::connected
            && title(fixture) == texts.disconnect().text()
            && fixture.item(u"summaryCity"_s)->property("text").toString() != first;
    }, 20s)) << "the switch did not arrive";

    // pause for the first length, then resume from the same control, once the connected summary
    // has slid back in with it
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pauseControl"_s) && fixture.item(u"pauseControl"_s)->isVisible(); }));
    ASSERT_TRUE(fixture.click(u"pauseControl"_s));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pauseMenuItem0"_s) && fixture.item(u"pauseMenuItem0"_s)->isVisible(); }));
    ASSERT_TRUE(fixture.click(u"pauseMenuItem0"_s));
    ASSERT_TRUE(titleBecomes(fixture, texts.resume().text())) << title(fixture).toStdString();
    EXPECT_FALSE(fixture.item(u"serverList"_s)->isEnabled());
    ASSERT_TRUE(fixture.click(u"mainButton"_s));
    ASSERT_TRUE(titleBecomes(fixture, texts.disconnect().text()));

    ASSERT_TRUE(fixture.click(u"mainButton"_s));
    ASSERT_TRUE(titleBecomes(fixture, texts.smart_connect().text()));
}

// While a switch is under way the panel offers no pause, and a pause that comes all the same (a
// menu opened before the switch) leaves the tunnel up: the user never ends with it down.
TEST_F(MapFaces, APauseDuringASwitchNeverLeavesTheTunnelDown)
{
    const LocalizableTable texts = R::string().localizable();
    auto *systemVPN = dynamic_cast<SimulatedSystemVPN *>(resolve<SystemVPNManagerProtocol>().get());
    ASSERT_NE(systemVPN, nullptr);
    ViewFixture fixture({.size = {900, 640}});
    MapTab tab(*context, fixture);
    MapBuilder &builder = tab.builder;
    ASSERT_NE(fixture.show(builder.build()), nullptr);
    auto *viewModel = fixture.screen()->property("viewModel").value<MapViewModel *>();
    ASSERT_NE(viewModel, nullptr);
    ASSERT_TRUE(titleBecomes(fixture, texts.smart_connect().text()));
    ASSERT_TRUE(clickFirstRow(fixture));
    ASSERT_TRUE(titleBecomes(fixture, texts.disconnect().text()));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"serverList"_s)->isEnabled(); }));

    // the switch's tunnel takes a while to come up, long enough to reach for the pause
    systemVPN->knobs.startLatency = 1500ms;
    QStringList rows;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName().startsWith(u"serverRow-list|single|"_s) && item->isVisible())
            rows << item->objectName();
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(fixture.screen());
    ASSERT_GE(rows.size(), 2);
    VPNStateServiceProtocol &vpnState = *resolve<VPNStateServiceProtocol>();
    const auto kind = [&] { return vpnState.connectionState().kind(); };
    ASSERT_TRUE(fixture.click(rows.at(1)));
    ASSERT_TRUE(waitUntil([&] { return kind() != VPNConnectionState::Case::connected; }));
    ASSERT_TRUE(waitUntil([&] { return systemVPN->status() == NEVPNStatus::connecting; }, 10s));

    QQuickItem *pause = fixture.item(u"pauseControl"_s);
    const bool offered = pause && pause->isVisible();
    EXPECT_FALSE(offered) << "the pause is offered while the switch runs";
    if (offered) {  // as the user would
        ASSERT_TRUE(fixture.click(u"pauseControl"_s));
        ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pauseMenuItem0"_s) && fixture.item(u"pauseMenuItem0"_s)->isVisible(); }));
        ASSERT_TRUE(fixture.click(u"pauseMenuItem0"_s));
    } else {
        viewModel->dispatchInput(MapViewModel::Input::PauseVPN, int(PauseMode::fiveMinutes));
    }
    ASSERT_TRUE(waitUntil([&] {
        return kind() == VPNConnectionState::Case::connected || kind() == VPNConnectionState::Case::paused;
    }, 10s)) << "the tunnel stayed down";
    pumpEvents(200ms);
    EXPECT_NE(systemVPN->status(), NEVPNStatus::disconnected);

    // once the switch has landed the pause is offered and works
    ASSERT_TRUE(titleBecomes(fixture, texts.disconnect().text()));
    systemVPN->knobs.startLatency = 0ms;
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pauseControl"_s)->isVisible(); }));
    ASSERT_TRUE(fixture.click(u"pauseControl"_s));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"pauseMenuItem0"_s) && fixture.item(u"pauseMenuItem0"_s)->isVisible(); }));
    ASSERT_TRUE(fixture.click(u"pauseMenuItem0"_s));
    ASSERT_TRUE(titleBecomes(fixture, texts.resume().text()));
    ASSERT_TRUE(fixture.click(u"mainButton"_s));
    ASSERT_TRUE(titleBecomes(fixture, texts.disconnect().text()));
}

TEST_F(MapFaces, ThePopoversPanelConnectsAndDisconnectsOnItsOwnViewModel)
{
    const LocalizableTable texts = R::string().localizable();
    PopoverFace face(*context);
    ASSERT_TRUE(face.load());
    ASSERT_TRUE(titleBecomes(face.fixture, texts.smart_connect().text()));
    ASSERT_TRUE(face.fixture.click(u"mainButton"_s));
    ASSERT_TRUE(titleBecomes(face.fixture, texts.disconnect().text()));
    EXPECT_TRUE(face.fixture.save(u"faces-popover-connected"_s));
    ASSERT_TRUE(face.fixture.click(u"mainButton"_s));
    ASSERT_TRUE(titleBecomes(face.fixture, texts.smart_connect().text()));
}

// The client quits while the panel's disconnect still runs: the disconnect must not keep a
// service beyond its container, whose other services it would then use.
TEST_F(MapFaces, ADisconnectUnderWayKeepsNoServiceBeyondItsContainer)
{
    const LocalizableTable texts = R::string().localizable();
    auto *systemVPN = dynamic_cast<SimulatedSystemVPN *>(resolve<SystemVPNManagerProtocol>().get());
    ASSERT_NE(systemVPN, nullptr);
    {
        PopoverFace face(*context);
        ASSERT_TRUE(face.load());
        ASSERT_TRUE(titleBecomes(face.fixture, texts.smart_connect().text()));
        ASSERT_TRUE(face.fixture.click(u"mainButton"_s));
        ASSERT_TRUE(titleBecomes(face.fixture, texts.disconnect().text()));
        // once the tunnel goes down, the disconnect still waits on the system to save its profile
        systemVPN->knobs.preferencesLatency = 1s;
        ASSERT_TRUE(face.fixture.click(u"mainButton"_s));
        ASSERT_TRUE(waitUntil([&] { return systemVPN->status() == NEVPNStatus::disconnected; }, 10s));
    }
    const std::weak_ptr<VPNConnectionServiceProtocol> connection = resolve<VPNConnectionServiceProtocol>();
    context.reset();
    EXPECT_TRUE(connection.expired()) << "the disconnect kept its service";
}

TEST_F(MapFaces, EachOpeningOfTheTokenToolHasItsOwnViewModel)
{
    ViewFixture fixture;
    TokenDebugBuilder tokenDebug(*context, fixture.loader(), Clock::system());
    MapRouter router(MapRouterEvents(), {}, nullptr, &tokenDebug);
    std::unique_ptr<QQuickItem> first(router.getScreen(MapRouterScreenType::tokenDebug));
    std::unique_ptr<QQuickItem> second(router.getScreen(MapRouterScreenType::tokenDebug));
    auto *firstModel = first->property("viewModel").value<TokenDebugViewModel *>();
    auto *secondModel = second->property("viewModel").value<TokenDebugViewModel *>();
    ASSERT_TRUE(firstModel && secondModel);
    EXPECT_NE(firstModel, secondModel);
    EXPECT_EQ(router.getScreenPresentationType(MapRouterScreenType::tokenDebug), RouterScreenPresentationType::sheet);
}

TEST_F(MapFaces, ATestAccountOpensItsThreeToolsFromTheMap)
{
    ASSERT_TRUE(becomeTestAccount());

    ViewFixture fixture({.size = {1000, 700}});
    MapTab tab(*context, fixture);
    MapBuilder &builder = tab.builder;
    QQuickItem *screen = fixture.show(builder.build());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"testUserButtons"_s)->isVisible(); }));
    const auto shown = [&](const QString &name) {
        return waitUntil([&] {
            QQuickItem *item = fixture.item(name);
            return item && item->isVisible();
        });
    };
    const auto gone = [&](const QString &name) {
        return waitUntil([&] {
            QQuickItem *item = fixture.item(name);
            return !item || !item->isVisible();
        });
    };

    ASSERT_TRUE(fixture.click(u"debugInfoButton"_s));
    EXPECT_TRUE(shown(u"debugPanel"_s));
    ASSERT_TRUE(fixture.click(u"debugPanelClose"_s));
    EXPECT_TRUE(gone(u"debugPanel"_s));

    ASSERT_TRUE(fixture.click(u"tokenDebugButton"_s));
    ASSERT_TRUE(shown(u"tokenDebugRow9"_s));
    EXPECT_TRUE(fixture.save(u"faces-token-tool"_s));
    ASSERT_TRUE(fixture.click(u"tokenDebugClose"_s));
    EXPECT_TRUE(gone(u"tokenDebug"_s));

    ASSERT_TRUE(fixture.click(u"gatewayButton"_s));
    ASSERT_TRUE(shown(u"dataCenterRow0"_s));
    EXPECT_TRUE(fixture.save(u"faces-gateway-picker"_s));
    QPointer<QQuickItem> picker = fixture.item(u"gatewaySelector"_s);
    ASSERT_TRUE(fixture.click(u"gatewayClose"_s));
    EXPECT_TRUE(waitUntil([&] { return !picker; })) << "the closed picker was kept";
    auto *viewModel = screen->property("viewModel").value<MapViewModel *>();
    EXPECT_FALSE(viewModel->output().showGatewaySelector);
    // a second showing is a new picker
    viewModel->dispatchInput(MapViewModel::Input::GatewayTapped);
    EXPECT_TRUE(shown(u"dataCenterRow0"_s));
}

// The test account's sheet and gateway picker, each made at its first showing after the appearance
// turned dark, take the palette's dark colours and read from the leading side in Arabic.
TEST_F(MapFaces, ATestAccountsSheetAndPickerFollowTheAppearanceAndTheDirection)
{
    ASSERT_TRUE(becomeTestAccount());
    ViewFixture fixture({.size = {1000, 700}, .arabic = true});
    MapTab tab(*context, fixture);
    ASSERT_NE(fixture.show(tab.builder.build()), nullptr);
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"testUserButtons"_s)->isVisible(); }));
    Palette &palette = Palette::application();
    palette.setDark(true);
    const QColor dark = palette.colors().popupBackground;
    const auto opened = [&](const QString &name) {
        QQuickItem *item = nullptr;
        return waitUntil([&] { return (item = fixture.item(name)) && item->isVisible(); }) ? item : nullptr;
    };
    const auto leading = [](QQuickItem *inside, const QString &text) {
        QQuickItem *popup = PopupLook::popupOf(inside);
        const QQuickItem *title = PopupLook::textShowing(popup, text);
        return title && PopupLook::onLeadingSide(title, popup, true);
    };

    ASSERT_TRUE(fixture.click(u"tokenDebugButton"_s));
    QQuickItem *row = opened(u"tokenDebugRow9"_s);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(PopupLook::background(row), dark) << "sheet";
    EXPECT_TRUE(leading(row, R::string().localizable().token_debug().text())) << "sheet";
    EXPECT_TRUE(fixture.save(u"faces-token-tool-popup"_s));
    ASSERT_TRUE(fixture.click(u"tokenDebugClose"_s));

    ASSERT_TRUE(fixture.click(u"gatewayButton"_s));
    QQuickItem *close = opened(u"gatewayClose"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(PopupLook::background(close), dark) << "gateway picker";
    EXPECT_TRUE(leading(close, u"Data Centers"_s)) << "gateway picker";
    EXPECT_TRUE(fixture.save(u"faces-gateway-picker-popup"_s));
}
