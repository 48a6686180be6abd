/*
 * Wires a profile view model to the doubles and records what it sends to its router, so view model
 * tests can drive it on a manual clock. ProfileServices owns every double and hands them to the
 * view model either directly or through a container's factories; asynchronous refreshes and
 * fetches complete only when the test pumps events and advances the clock. ProfileRouterRecord
 * listens on the router event channel and keeps each screen, alert and link in arrival order.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <memory>

#include "app/alerts/CustomAlertManager.h"
#include "app/scenes/profile/ProfileViewModel.h"
#include "app/window/TabBarManager.h"
#include "core/container/AppContext.h"
#include "core/links/LinksService.h"
#include "tests/app/scenes/profile/ProfileFakes.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SettingsFile.h"

// What the view model sent to its router.
class ProfileRouterRecord
{
public:
    // Every connection uses m_receiver as its context, so the lambdas, which capture this, stop
    // firing once the record is destroyed; each QVariant is converted back to its typed value
    // before being stored.
    explicit ProfileRouterRecord(const ProfileRouterEvents &events)
    {
        QObject::connect(events.channel(), &RouterEventChannel::screenSent, &m_receiver,
                         [this](const QVariant &screen) { screens.append(screen.value<ProfileRouterScreenType>()); });
        QObject::connect(events.channel(), &RouterEventChannel::alertSent, &m_receiver,
                         [this](const QVariant &alert) { alerts.append(alert.value<ProfileRouterAlertType>()); });
        QObject::connect(events.channel(), &RouterEventChannel::linkSent, &m_receiver,
                         [this](const QVariant &link) { links.append(link.value<ProfileRouterLinkType>()); });
    }

    QList<ProfileRouterScreenType> screens;
    QList<ProfileRouterAlertType> alerts;
    QList<ProfileRouterLinkType> links;

private:
    QObject m_receiver;
};

// The profile's view model over doubles of its services, on a clock the test moves. The stored
// sign-in flag and the auth service's agree unless a test sets them apart.
class ProfileServices
{
public:
    // Starts on the profile tab with a one-day week of 3600 seconds, which the usage card shows as
    // 1h 0m, and with a referral link on the state service.
    ProfileServices()
    {
        tabManager->setCurrentTab(Tab::profile);
        statistics->week = {{{QStringLiteral("2026-01-01"), 10, 3600, 20}}, 3600, 3600};
        stateService->setLink(QStringLiteral("https://varnhold.example/r/friend-42"));
    }

    // Sets the stored flag and the auth service's flag and name together, but assigns the auth
    // fields without emitting a signal; tests that want the view model to react call setAuthorized
    // afterwards.
    void signIn(bool signedIn)
    {
        settings.store().setIsAuthorized(signedIn);
        authService->authorized = signedIn;
        authService->name = signedIn ? std::optional(QStringLiteral("ada@example.org")) : std::nullopt;
    }

    std::unique_ptr<ProfileViewModel> makeViewModel()
    {
        ProfileViewModel::Services services;
        services.tabManager = tabManager;
        // The no-op deleter leaves the store owned by settings, so this fixture must outlive the
        // view model; registerIn hands it out the same way.
        services.userDefaults = std::shared_ptr<UserDefaultsStorageProtocol>(&settings.store(), [](auto *) {});
        services.authService = authService;
        services.stateService = stateService;
        services.linksService = linksService;
        services.statisticsRepository = statistics;
        return std::make_unique<ProfileViewModel>(events, std::move(services), clock, toasts);
    }

    // The doubles as a container gives them to the profile's builder.
    void registerIn(AppContext &context)
    {
        context.registerFactory<TabBarManager>([this] { return tabManager; });
        context.registerFactory<UserDefaultsStorageProtocol>(
            [this] { return std::shared_ptr<UserDefaultsStorageProtocol>(&settings.store(), [](auto *) {}); });
        context.registerFactory<AuthServiceProtocol>([this] { return authService; });
        context.registerFactory<StateServiceProtocol>([this] { return stateService; });
        context.registerFactory<LinksServiceProtocol>([this] { return linksService; });
        context.registerFactory<StatisticsRepositoryProtocol>([this] { return statistics; });
    }

    // The 100 ms a refresh waits before it reads the flag and the link, and what it queued.
    void settleRefresh()
    {
        // The first pump lets queued work start its wait before the clock moves; the second runs
        // whatever the advance woke.
        pumpEvents();
        clock.advance(ProfileViewModel::refreshSettleTime);
        pumpEvents();
    }

    // Declaration order sets construction order: the clock precedes the toasts and repository that
    // take it, the state service precedes the tab manager, and events precede the record that
    // connects to them.
    ManualClock clock;
    CustomAlertManager toasts{clock};
    SettingsFile settings;
    std::shared_ptr<ProfileStateService> stateService = std::make_shared<ProfileStateService>();
    std::shared_ptr<TabBarManager> tabManager = std::make_shared<TabBarManager>(stateService);
    std::shared_ptr<ProfileAuthService> authService = std::make_shared<ProfileAuthService>();
    std::shared_ptr<LinksService> linksService = std::make_shared<LinksService>();
    std::shared_ptr<ProfileStatisticsRepository> statistics = std::make_shared<ProfileStatisticsRepository>(clock);
    ProfileRouterEvents events;
    ProfileRouterRecord record{events};
};
