#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapViewModel.h"
#include "core/links/LinksService.h"
#include "core/servers/RecentConnectionsService.h"
#include "core/settings/UserDefaultsStorage.h"
#include "MapFakes.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeNetworkReachability.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/ManualClock.h"

// The map screen's view model over doubles of every service it uses, the real settings store
// and recent-connections service on a file of its own, and a manual clock.
struct MapScene
{
    MapScene();

    // A view model on its own event channel; its alerts are collected in `alerts`.
    std::unique_ptr<MapViewModel> make();
    MapViewModelServices services();

    // Runs the event loop until the chains of queued deliveries it starts have ended.
    static void settle();

    // A location; the coordinates are of no interest to most tests.
    static ServerObjectPtr location(const QString &city, const QString &country, const QString &cityCode,
                                    const QString &countryCode, bool isPrivate = false);

    // The state machine publishes `state`, and the view model takes it up.
    void publish(const VPNConnectionState &state);

    QStringList log;
    ManualClock clock;
    QTemporaryDir folder;
    std::shared_ptr<UserDefaultsStorage> store;
    std::shared_ptr<FakeSignInAuthService> auth;
    std::shared_ptr<FakeNetworkReachability> reachability;
    std::shared_ptr<FakeVPNConnectionService> connection;
    std::shared_ptr<FakeVPNStatusService> status;
    std::shared_ptr<FakeServersService> servers;
    std::shared_ptr<FakeStateService> account;
    std::shared_ptr<RecentConnectionsService> recents;
    std::shared_ptr<FakeIPMonitoringService> ip;
    std::shared_ptr<FakeVPNStateService> vpnState;
    std::shared_ptr<FakeAutoConnectService> autoConnect;
    std::shared_ptr<FakeGatewayList> gateways;
    std::shared_ptr<LinksService> links;
    std::shared_ptr<FakeAppUpdateService> appUpdate;
    std::shared_ptr<FakeRemoteConfig> remoteConfig;
    std::shared_ptr<FakeSparkleUpdater> updater;
    // the answer to the auto-connect question, given after `questionLatency` on the clock
    bool disableAutoConnect = false;
    std::chrono::milliseconds questionLatency{0};
    QList<MapRouterAlertType> alerts;
};
