#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "app/scenes/settings/SettingsRouter.h"
#include "app/scenes/settings/SettingsViewModelState.h"
#include "app/scenes/settings/picker/ServerPickerModel.h"
#include "app/utilities/ServersListUseCases.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "foundation/clock/Clock.h"
#include "core/vpn/AutoConnectServiceProtocol.h"

class AppearanceSettingsManagerProtocol;
class AuthServiceProtocol;
class AutoLaunchControlManager;
class LinksServiceProtocol;
class ServerSortingServiceProtocol;
class ServersServiceProtocol;
class UserDefaultsStorageProtocol;
class VPNStatusServiceProtocol;

// The settings tab: the preferences read at creation, kept current from the auto-connect
// option, the updater and the store, and every change of the General, Auto-connect and
// Appearance pages carried out through one action entry. A page on screen echoes each change
// of a field it observes as that field's action, whoever wrote it. Main thread only.
class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(SettingsViewModelState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString versionTitle READ versionTitle NOTIFY stateChanged)
    // The picker's two-way binding: a city code, empty for the fastest server.
    Q_PROPERTY(QString autoConnectionServer READ autoConnectionServerCode WRITE setAutoConnectionServerCode
                   NOTIFY stateChanged)
    Q_PROPERTY(QString termsOfServiceURL READ termsOfServiceURL CONSTANT)
    Q_PROPERTY(QString privacyPolicyURL READ privacyPolicyURL CONSTANT)
    // The default-location picker of the Auto-connect page, on the state's locations and choice.
    Q_PROPERTY(ServerPickerModel *defaultLocationPicker READ defaultLocationPicker CONSTANT)
public:
    using State = SettingsViewModelState;

    // Payloads: selectTab a tab's raw value; the switches a bool; setIconLocation and
    // setAppTheme a raw value (text); selectDefaultLocation a city code (empty: the fastest
    // server); toggleCountryExpansion a country code.
    enum class Action {
        SelectTab,
        SetLaunchOnStartup,
        SetAutoConnectEnabled,
        SetCollectMetrics,
        SetExcludeLocalNetworks,
        SetAutoCheckForUpdates,
        SetIconLocation,
        SetAppTheme,
        SelectDefaultLocation,
        TapUpdateButton,
        ToggleCountryExpansion,
    };
    Q_ENUM(Action)

    // The fields the pages bind two-way.
    enum class Field { LaunchOnStartup, CollectMetricsIsOn, IsNetworkVisibilityOn, AutoCheckForUpdatesIsOn, UsingAutoConnect };
    Q_ENUM(Field)

    struct Services
    {
        AppearanceSettingsManagerProtocol &appearanceSettingsManager;
        std::shared_ptr<UserDefaultsStorageProtocol> userdefaults;
        AutoLaunchControlManager &autoStartupManager;
        std::shared_ptr<AppUpdateServiceProtocol> appUpdateService;
        std::shared_ptr<ServersServiceProtocol> serversService;
        std::shared_ptr<ServerSortingServiceProtocol> serverSortingHelper;
        std::shared_ptr<AutoConnectServiceProtocol> autoConnectService;
        std::shared_ptr<VPNStatusServiceProtocol> vpnStatusService;
        // the updater front end, from the current container
        std::shared_ptr<SparkleUpdateServiceProtocol> sparkleUpdateService;
        std::shared_ptr<AuthServiceProtocol> authService;
        std::shared_ptr<LinksServiceProtocol> linksService;
        // Whether the system VPN blocks traffic outside the tunnel; the kill-switch row shows it.
        bool appliesKillSwitch = false;
        // The restart question before auto-connect changes a connected tunnel: true for "ok".
        std::function<QCoro::Task<bool>()> configurationChangeWarning;
        // An error toast with the default title.
        std::function<void(const QString &message)> showError;
        // The server-list chain the tab keeps for its life; nothing calls it.
        std::unique_ptr<ServerList::ServersListUseCasesInterface> serversList;
        // the default-location picker's timings
        Clock &clock = Clock::system();
    };

    SettingsViewModel(SettingsRouterEvents router, Services services, QObject *parent = nullptr);
    ~SettingsViewModel() override;

    const State &state() const { return m_state; }
    QString versionTitle() const;
    QString termsOfServiceURL() const;
    QString privacyPolicyURL() const;
    ServerPickerModel *defaultLocationPicker() { return &m_picker; }
    // The space between the appearance cards in a page `width` wide.
    Q_INVOKABLE double cardSpacing(double width) const { return ::cardSpacing(width); }

    // Returns at once: selectDefaultLocation and toggleCountryExpansion act in it, the others
    // after the current event.
    Q_INVOKABLE void dispatchAction(SettingsViewModel::Action action, const QVariant &value = {});
    // A page's binding writes its field at once; on screen, the change is echoed as its action.
    Q_INVOKABLE void write(SettingsViewModel::Field field, bool value);
    void setAutoConnectionServer(const ServerDropdownSelection &selection);
    // The screen appeared (true) or disappeared (false) in its window.
    Q_INVOKABLE void setShown(bool shown);
    // The signed-out sidebar's buttons; a failure to start shows an error toast.
    Q_INVOKABLE void logIn();
    Q_INVOKABLE void createAccount();

signals:
    void stateChanged();

private:
    enum class Echo { changes, none };

    static bool isDirectBuild();

    void setBindings();
    void fetchInitialData();
    void fetchServersList();
    void followAutoConnectOption();
    void applyUpdaterInfo(const SparkleUpdateInfo &info);
    void reevaluateUpdateCard();
    void followSignedIn(bool signedIn);

    QCoro::Task<> handleSetAutoConnectEnable(bool newValue);
    QCoro::Task<AutoConnectResult> setAutoConnect(bool enabled, std::optional<QString> cityCode);
    void setAutolaunchOnStartup(bool enable);
    QCoro::Task<> handleSetAutomaticallyCheckForUpdates(bool newValue);
    QCoro::Task<> checkForUpdates();
    void applySparkleUpdateInfo(const SparkleUpdateInfo &info);
    void handleSetAppIconPlacement(SettingsEntity::AppIconLocation placement);
    void handleSetAppTheme(SettingsEntity::AppTheme theme);
    void handleUpdateCheckDidTap();
    void selectDefaultLocation(const ServerDropdownSelection &selection);
    void toggleCountryExpansion(const QString &countryCode);
    void autoConnectFailed(const QString &reason);

    bool isOnScreen(SettingsEntity::Tabs page) const;
    void setState(const State &next, Echo echo = Echo::changes);
    void echoChanges(const State &previous);
    // Runs `work` on a later turn of the event loop, unless this view model has gone.
    void later(std::function<void()> work);
    QString autoConnectionServerCode() const { return m_state.autoConnectionServer.cityCode(); }
    void setAutoConnectionServerCode(const QString &cityCode);

    State m_state;
    SettingsRouterEvents m_router;  // nothing is sent: the tab presents nothing
    Services m_services;
    std::optional<SparkleUpdateInfo> m_lastSparkleUpdateInfo;
    std::optional<UpdateCheckResult> m_lastAppStoreUpdateResult;
    bool m_shown = false;
    // Each auto-connect change counts; only the latest writes its outcome into the switch.
    quint64 m_autoConnectRequest = 0;
    int m_autoConnectInFlight = 0;
    // writes its choice through setAutoConnectionServer(); follows the state in setState()
    ServerPickerModel m_picker;
};
