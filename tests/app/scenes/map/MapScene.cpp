/*
 * Builds the map screen's view model over test doubles that share one `log` and one manual
 * `clock`, for tests to drive and inspect. The settings store writes to settings.ini in the
 * scene's temporary folder, and the recent-connections service reads that same store. `make` asks
 * `services` for the dependencies and collects every alert the router sends into `alerts`.
 * `settle` and `publish` pump the event loop so that queued deliveries reach the view model before
 * a test checks its output.
 */
#include "MapScene.h"

#include <QCoreApplication>
#include <QSettings>

#include "app/connection/ConnectionStatusManager.h"

// `store` is built from `folder` and `recents` from `*store`, so this relies on the header
// declaring `folder` before `store` and `store` before `recents`.
MapScene::MapScene()
    : store(std::make_shared<UserDefaultsStorage>(
          std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)))
    , auth(std::make_shared<FakeSignInAuthService>(log))
    , reachability(std::make_shared<FakeNetworkReachability>())
    , connection(std::make_shared<FakeVPNConnectionService>(log, clock))
    , status(std::make_shared<FakeVPNStatusService>())
    , servers(std::make_shared<FakeServersService>())
    , account(std::make_shared<FakeStateService>())
    , recents(std::make_shared<RecentConnectionsService>(*store))
    , ip(std::make_shared<FakeIPMonitoringService>())
    , vpnState(std::make_shared<FakeVPNStateService>())
    , autoConnect(std::make_shared<FakeAutoConnectService>(log, clock))
    , gateways(std::make_shared<FakeGatewayList>(log))
    , links(std::make_shared<LinksService>())
    , appUpdate(std::make_shared<FakeAppUpdateService>(log))
    , remoteConfig(std::make_shared<FakeRemoteConfig>())
    , updater(std::make_shared<FakeSparkleUpdater>(log))
{
}

namespace {
// Records "question" in the log, waits `questionLatency` on the manual clock, then answers with
// `disableAutoConnect`, so a test decides both the answer and when it arrives.
QCoro::Task<bool> answer(MapScene *scene)
{
    scene->log.append(QStringLiteral("question"));
    co_await scene->clock.sleep(scene->questionLatency);
    co_return scene->disableAutoConnect;
}
} // namespace

MapViewModelServices MapScene::services()
{
    // Captures `this`, so the scene must outlive every view model built from these services.
    const auto question = [this] { return answer(this); };
    return MapViewModelServices{auth, reachability, connection, status, servers, account, recents, ip, vpnState,
                                store, autoConnect, gateways, links, appUpdate, remoteConfig, updater, question};
}

std::unique_ptr<MapViewModel> MapScene::make()
{
    auto viewModel = std::make_unique<MapViewModel>(MapRouterEvents(), services(), nullptr, clock);
    // The view model is the connection's context, so collecting alerts stops once that view model
    // is destroyed.
    QObject::connect(viewModel->router().channel(), &RouterEventChannel::alertSent, viewModel.get(),
                     [this](const QVariant &alert) { alerts.append(alert.value<MapRouterAlertType>()); });
    return viewModel;
}

void MapScene::settle()
{
    // each pass runs what the one before queued; the deepest chain is a handful of turns
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
}

ServerObjectPtr MapScene::location(const QString &city, const QString &country, const QString &cityCode,
                                   const QString &countryCode, bool isPrivate)
{
    // Every location gets the same coordinate, and all of its other flags are false.
    return std::make_shared<ServerObject>(std::nullopt, city, ServerObject::Coordinate{48.1, 11.6}, country, cityCode,
                                          countryCode, false, false, false, isPrivate);
}

void MapScene::publish(const VPNConnectionState &state)
{
    vpnState->publish(state);
    // Without this pass, the view model would not yet have taken up the published state when the
    // caller returns.
    settle();
}
