/*
 * Checks that StatusBarPanelWiring turns each panel callback into exactly one view-model call, and
 * that its favourite question is answered by the view model. It also checks that StatusBarTabs
 * first announces the popover's close on the notification bus, then passes a valid tab on, ignores
 * an unknown index, and offers its four shortcuts in order. Calls reach the recording view model
 * as text lines, and tab requests reach the tab-bar manager's signal and the recorded state
 * service.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/connection/NotificationBus.h"
#include "app/menubar/StatusBarPanelWiring.h"
#include "app/menubar/StatusBarTabs.h"
#include "PopoverFixture.h"

namespace {
struct WiringCase
{
    const char *name;
    // Calls one wiring callback; recorded is the single line the view model must then hold.
    std::function<void(StatusBarPanelWiring &)> call;
    const char *recorded;
};

class PanelWiring : public PopoverFixture, public testing::WithParamInterface<WiringCase> {};
} // namespace

TEST_P(PanelWiring, EachCallbackBecomesItsInputAtOnce)
{
    // Each case gets its own model, so its calls hold only what this wiring produced.
    RecordingPopoverViewModel model(std::make_unique<ConnectionStatusManager>(status.vpnState, status.ip, status.auth),
                                    status.vpnState);
    StatusBarPanelWiring wiring(model);
    GetParam().call(wiring);
    // A list of exactly one line, so an extra or repeated call also fails.
    EXPECT_EQ(model.calls, QStringList{QString::fromLatin1(GetParam().recorded)});
}

// Connect and disconnect give the same input, pause carries its 900 as payload, and a favourite
// toggle goes to toggleFavorite rather than dispatchInput. The update-button case posts on the
// shared bus instead of calling the wiring, so the wiring must be listening there.
INSTANTIATE_TEST_SUITE_P(
    StatusBarPanelWiring, PanelWiring,
    testing::Values(
        WiringCase{"search", [](auto &w) { w.onSearch(QStringLiteral("osl")); }, "dispatchInput searchServers osl"},
        WiringCase{"serverConnect", [](auto &w) { w.onServerConnect(QStringLiteral("Oslo"), 1); },
                   "dispatchInput serverConnectTapped Oslo,1"},
        WiringCase{"connect", [](auto &w) { w.onConnect(); }, "dispatchInput connectionPanelButtonTapped"},
        // the main button's two faces send the same input
        WiringCase{"disconnect", [](auto &w) { w.onDisconnect(); }, "dispatchInput connectionPanelButtonTapped"},
        WiringCase{"login", [](auto &w) { w.onLogin(); }, "dispatchInput loginTapped"},
        WiringCase{"cancel", [](auto &w) { w.onCancel(); }, "dispatchInput cancelConnection"},
        WiringCase{"pause", [](auto &w) { w.onPause(900); }, "dispatchInput pauseVPN 900"},
        WiringCase{"resume", [](auto &w) { w.onResume(); }, "dispatchInput resumeVPN"},
        WiringCase{"favouriteToggle", [](auto &w) { w.onFavoriteToggle(QStringLiteral("Norway"), true); },
                   "toggleFavorite Norway 1"},
        WiringCase{"updateButtonTapped",
                   [](auto &) { NotificationBus::shared().post(NotificationBus::updateButtonTapped); },
                   "handleUpdateButtonTapped"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PopoverFixture, TheFavouriteQuestionIsTheViewModelsAnswer)
{
    make();
    viewModel->favourite = QStringLiteral("Norway");
    StatusBarPanelWiring wiring(*viewModel);
    // The answer is the view model's, which is true for the stored name only when asked as a
    // country.
    EXPECT_TRUE(wiring.isFavorite(QStringLiteral("Norway"), true));
    EXPECT_FALSE(wiring.isFavorite(QStringLiteral("Norway"), false));
}

// One pick: the bus hears first, then the manager is asked twice, by the strip and by the popover.
TEST_F(PopoverFixture, ATabPickAnnouncesTheCloseThenAsksForTheWindowTwice)
{
    QStringList order;
    QObject observer;
    NotificationBus::shared().observe(NotificationBus::closeStatusBarPopover, &observer,
                                      [&](const QVariantMap &) { order << QStringLiteral("closeStatusBarPopover"); });
    QObject::connect(&tabBarManager, &TabBarManager::windowActivationRequested, &observer,
                     [&](Tab tab) { order << QStringLiteral("window %1").arg(int(tab)); });
    StatusBarTabs tabs(tabBarManager, [&](Tab tab) {
        order << QStringLiteral("onTabSelected %1").arg(int(tab));
        tabBarManager.activateMainWindowWithTab(tab);
    });

    // Tab::profile prints as 2 in the expected lines.
    tabs.handleTabSelection(int(Tab::profile));
    // An out-of-range index must add nothing to order or calls.
    tabs.handleTabSelection(7);  // no such tab
    pumpEvents();
    // The bus hears first, then the callback; the window is asked for twice and state is refreshed
    // twice.
    EXPECT_EQ(order, (QStringList{QStringLiteral("closeStatusBarPopover"), QStringLiteral("onTabSelected 2"),
                                  QStringLiteral("window 2"), QStringLiteral("window 2")}));
    EXPECT_EQ(calls.calls, (QStringList{QStringLiteral("state.refreshState"), QStringLiteral("state.refreshState")}));
}

TEST_F(PopoverFixture, TheStripOffersTheFourTabsInOrder)
{
    StatusBarTabs tabs(tabBarManager, [](Tab) {});
    QStringList symbols;
    for (const QVariant &item : tabs.items())
        symbols << item.toMap().value(QStringLiteral("symbol")).toString();
    // The strip's order is fixed as globe, bolt, person and then gear.
    EXPECT_EQ(symbols, (QStringList{QStringLiteral("globe.americas.fill"), QStringLiteral("bolt.horizontal.icloud"),
                                    QStringLiteral("person.circle"), QStringLiteral("gear")}));
}
