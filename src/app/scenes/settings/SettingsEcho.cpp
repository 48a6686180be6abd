// The echo rule: a page on screen takes each change of a field it shows as that field's action.
#include "app/scenes/settings/SettingsViewModel.h"

#include <utility>

using namespace SettingsEntity;

// Writes one boolean field through setState's default echo. When that field's page is on screen,
// the change is also dispatched as that field's action. For example, LaunchOnStartup set to true
// on the visible General page queues setAutolaunchOnStartup(true).
void SettingsViewModel::write(Field field, bool value)
{
    State next = m_state;
    switch (field) {
    case Field::LaunchOnStartup:
        next.launchOnStartup = value;
        break;
    case Field::CollectMetricsIsOn:
        next.collectMetricsIsOn = value;
        break;
    case Field::IsNetworkVisibilityOn:
        next.isNetworkVisibilityOn = value;
        break;
    case Field::AutoCheckForUpdatesIsOn:
        next.autoCheckForUpdatesIsOn = value;
        break;
    case Field::UsingAutoConnect:
        next.usingAutoConnect = value;
        break;
    }
    setState(next);
}

bool SettingsViewModel::isOnScreen(Tabs page) const
{
    // Echo happens only when the view has reported itself shown, the user is signed in and the
    // page is the selected tab.
    return m_shown && m_state.isSignedIn && m_state.selectedTab == page;
}

void SettingsViewModel::setState(const State &next, Echo echo)
{
    // An equal state changes nothing: no signal is emitted, the picker is not touched and nothing
    // is echoed. Writing the value already held is therefore a no-op.
    if (next == m_state)
        return;
    // The old state is kept to find out what changed, both for the picker's groups and for the
    // echo.
    const State previous = std::exchange(m_state, next);
    // The picker gets the server groups only when they changed, but its selection on every state
    // change.
    if (previous.serverGroups != m_state.serverGroups)
        m_picker.setServerGroups(m_state.serverGroups);
    m_picker.setSelection(m_state.autoConnectionServer);
    emit stateChanged();
    // Echo runs after stateChanged, so each dispatched action sees the new state already
    // published.
    if (echo == Echo::changes)
        echoChanges(previous);
}

void SettingsViewModel::echoChanges(const State &previous)
{
    if (isOnScreen(Tabs::general)) {
        if (previous.launchOnStartup != m_state.launchOnStartup)
            dispatchAction(Action::SetLaunchOnStartup, m_state.launchOnStartup);
        if (previous.isNetworkVisibilityOn != m_state.isNetworkVisibilityOn)
            dispatchAction(Action::SetExcludeLocalNetworks, m_state.isNetworkVisibilityOn);
        if (previous.collectMetricsIsOn != m_state.collectMetricsIsOn)
            dispatchAction(Action::SetCollectMetrics, m_state.collectMetricsIsOn);
        if (previous.autoCheckForUpdatesIsOn != m_state.autoCheckForUpdatesIsOn)
            dispatchAction(Action::SetAutoCheckForUpdates, m_state.autoCheckForUpdatesIsOn);
    }
    if (isOnScreen(Tabs::autoConnect)) {
        if (previous.usingAutoConnect != m_state.usingAutoConnect)
            dispatchAction(Action::SetAutoConnectEnabled, m_state.usingAutoConnect);
        // A change of the preferred server is echoed as its city code; SelectDefaultLocation then
        // stores it.
        if (previous.autoConnectionServer != m_state.autoConnectionServer)
            dispatchAction(Action::SelectDefaultLocation, m_state.autoConnectionServer.cityCode());
    }
}
