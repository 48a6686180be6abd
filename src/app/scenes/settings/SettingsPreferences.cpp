// The General, Auto-connect and Appearance pages' changes, carried out.
#include "app/scenes/settings/SettingsViewModel.h"

#include <QPointer>
#include <QScopeGuard>

#include "app/scenes/settings/SettingsLog.h"
#include "app/window/AppearanceSettingsManagerProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/loginitem/AutoLaunchControlManager.h"

using namespace SettingsEntity;

namespace {
// Turns a stored exception into text for the log and the error toast: what() of a std::exception,
// otherwise a fixed "unknown error".
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

void SettingsViewModel::followAutoConnectOption()
{
    // our own changes publish on their way; their outcome is taken when the last one ends
    if (m_autoConnectInFlight > 0)
        return;
    // the option as it is now: a delivery that arrives late must not undo a later one
    const AutoConnectOption option = m_services.autoConnectService->currentAutoConnectState();
    // Switching off also returns the preferred server to fastest in the state.
    State next = m_state;
    next.usingAutoConnect = option != AutoConnectOption::off;
    if (option == AutoConnectOption::off)
        next.autoConnectionServer = ServerDropdownSelection::fastest();
    setState(next);
}

void SettingsViewModel::setAutoConnectionServer(const ServerDropdownSelection &selection)
{
    State next = m_state;
    next.autoConnectionServer = selection;
    setState(next);
}

// Each call takes a new request number. After every await, the call goes on only while the view
// model exists and no later call has started. For example, on then off quickly gives requests 1
// and 2; when the first finishes, 1 differs from 2, so its result is dropped and the second call
// decides.
QCoro::Task<> SettingsViewModel::handleSetAutoConnectEnable(bool newValue)
{
    QPointer self(this);
    const quint64 request = ++m_autoConnectRequest;
    // While any call is running, followAutoConnectOption ignores the service's notifications. When
    // the last call settles, the guard rereads the option from the service.
    ++m_autoConnectInFlight;
    // also when the task ends early or the view model goes
    const auto settled = qScopeGuard([self] {
        if (self && --self->m_autoConnectInFlight == 0)
            self->followAutoConnectOption();
    });
    // The server is taken before any await, so a later picker change does not alter this request.
    const ServerDropdownSelection selection = m_state.autoConnectionServer;
    const std::optional<QString> cityCode =
        selection.isFastest() ? std::nullopt : std::optional<QString>(selection.cityCode());
    const bool connected = m_services.vpnStatusService->connectionStatus() == NEVPNStatus::connected;

    // The configuration warning is asked only when turning auto-connect on while the VPN is
    // connected.
    if (connected && newValue) {
        const bool confirmed = co_await m_services.configurationChangeWarning();
        if (!self || request != m_autoConnectRequest)
            co_return;
        if (!confirmed) {
            // echoed as a switch-off, which clears the preferred server
            State next = m_state;
            next.usingAutoConnect = false;
            setState(next);
            co_return;
        }
    }
    const AutoConnectResult result = co_await setAutoConnect(newValue, cityCode);
    if (!self || request != m_autoConnectRequest)
        co_return;  // a later change decides the switch
    if (!result.ok()) {
        autoConnectFailed(describe(result.error));
        co_return;
    }
    State next = m_state;
    next.usingAutoConnect = newValue;
    if (!newValue)
        next.autoConnectionServer = ServerDropdownSelection::fastest();
    setState(next);
}

// The preferred server is set before the option is configured. Turning off sets no preferred
// server, and so does "fastest", whose city code arrives here as nullopt.
QCoro::Task<AutoConnectResult> SettingsViewModel::setAutoConnect(bool enabled, std::optional<QString> cityCode)
{
    auto autoConnect = m_services.autoConnectService;
    autoConnect->setPreferredServer(enabled ? cityCode : std::nullopt);
    const AutoConnectResult result =
        co_await autoConnect->configureAutoConnect(enabled ? AutoConnectOption::always : AutoConnectOption::off);
    co_return result;
}

// Used when configuring fails: the switch is set off and the reason is logged and shown as an
// error.
void SettingsViewModel::autoConnectFailed(const QString &reason)
{
    qCWarning(lcSettings).noquote() << "❌ Auto-connect could not be configured:" << reason;
    // the switch shows what the profile holds: off
    State next = m_state;
    next.usingAutoConnect = false;
    setState(next);
    m_services.showError(reason);
}

void SettingsViewModel::setAutolaunchOnStartup(bool enable)
{
    try {
        if (enable)
            m_services.autoStartupManager.launchEnableAtStartup();
        else
            m_services.autoStartupManager.launchDisableAtStartup();
    } catch (const std::exception &error) {
        qCWarning(lcSettings).noquote() << "Error changing autostart settings:" << error.what();
        // back to what the login item really is, without asking for that change again
        State next = m_state;
        next.launchOnStartup = m_services.autoStartupManager.launchesAtStartup();
        setState(next, Echo::none);
        m_services.showError(QString::fromUtf8(error.what()));
    }
}

// The state changes first, then the window's icon placement, then the stored raw value.
void SettingsViewModel::handleSetAppIconPlacement(AppIconLocation placement)
{
    State next = m_state;
    next.iconLocation = placement;
    setState(next);
    m_services.appearanceSettingsManager.setupIconPlacement(placement);
    m_services.userdefaults->setIconPlacement(rawValue(placement));
}

// The state changes first, then the applied theme, then the stored appearance option.
void SettingsViewModel::handleSetAppTheme(AppTheme theme)
{
    State next = m_state;
    next.appTheme = theme;
    setState(next);
    m_services.appearanceSettingsManager.setupTheme(theme);
    m_services.userdefaults->setAppearance(appearanceOption(theme));
}

// "Fastest" is stored as no preferred server, any other choice as its city code. When the
// Auto-connect page is on screen, the echo calls this again with an equal state, so setState stops
// there.
void SettingsViewModel::selectDefaultLocation(const ServerDropdownSelection &selection)
{
    setAutoConnectionServer(selection);
    m_services.userdefaults->setPreferredAutoConnectServer(
        selection.isFastest() ? std::nullopt : std::optional<QString>(selection.cityCode()));
}

// Only the first group with that country code is toggled. An unknown code leaves the state equal,
// so nothing is emitted.
void SettingsViewModel::toggleCountryExpansion(const QString &countryCode)
{
    State next = m_state;
    for (ServerDropdownGroup &group : next.serverGroups) {
        if (group.countryCode == countryCode) {
            group.isExpanded = !group.isExpanded;
            break;
        }
    }
    setState(next);
}
