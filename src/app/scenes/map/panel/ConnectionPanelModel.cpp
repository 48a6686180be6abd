/*
 * Adapts one MapViewModel for the connection panel. It copies the view model's published output
 * into the main button's inputs and a server-list input, and derives the button's state through
 * MainButtonRules. It also turns each user action into a dispatched input or an edited panel
 * state. Both the output and the favourites signals run refresh, which rebuilds everything and
 * emits one changed, framed by the change-animation value. The list model gets callbacks into this
 * object, so row actions take the same path as the panel's.
 */
#include "app/scenes/map/panel/ConnectionPanelModel.h"

#include <utility>

#include "app/scenes/map/list/CountryGrouping.h"
#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapViewModel.h"

using Input = MapViewModel::Input;

ConnectionPanelModel::ConnectionPanelModel(MapViewModel &viewModel, QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
    , m_list({.onServerConnect = [this](const ServerObjectPtr &server, LocationForConnect kind) { serverConnect(server, kind); },
              .isFavorite = [this](const ServerObject &server, bool isCountry) { return isFavorite(server, isCountry); },
              .onFavoriteToggle = [this](const ServerObject &server, bool isCountry) { toggleFavorite(server, isCountry); }})
{
    QObject::connect(&viewModel, &MapViewModel::outputChanged, this, &ConnectionPanelModel::refresh);
    QObject::connect(&viewModel, &MapViewModel::favoriteServersPublishedChanged, this, &ConnectionPanelModel::refresh);
    // Runs once here so the properties hold real values before the first signal, instead of the
    // login default.
    refresh();
}

// A pan of the map publishes every frame: the list is regrouped and restyled only when what it
// shows changed.
void ConnectionPanelModel::refresh()
{
    const MapViewModel::Output &output = m_viewModel.output();
    const ConnectionPanelState &state = output.connectionPanelState;
    m_inputs = {.isLoggedIn = state.isLoggedIn,
                .isConnected = state.isConnected,
                .isConnecting = state.isConnecting,
                .isSwitching = state.isSwitching,
                .isPaused = state.isPaused,
                .currentVPNState = output.currentVPNState,
                .selectedServer = state.selectedServer,
                .connectedServer = state.connectedServer};
    // The getters read m_buttonState and m_inputs, so the button state must be rebuilt from the
    // fresh inputs on every refresh.
    m_buttonState = MainButtonRules::buttonState(m_inputs);
    ServerListInput list{.recentServers = state.recentConnections,
                         .favoriteServers = m_viewModel.favoriteServersPublished(),
                         .allServers = state.displayedServers,
                         .groupedServers = {},
                         .searchText = state.searchText,
                         .isSearchActive = state.isSearchActive,
                         .selectedSegment = state.selectedSegment,
                         .selectedServer = state.selectedServer,
                         .connectedServer = state.connectedServer,
                         .isConnecting = state.isConnecting,
                         .isPaused = state.isPaused,
                         .isSwitching = state.isSwitching,
                         .showingRecent = !state.recentConnections.isEmpty() && state.searchText.isEmpty(),
                         .searchCountryGroups = state.searchCountryGroups,
                         .searchCities = state.searchCities};
    const bool sameLocations = list.allServers == m_list.input().allServers;
    // groupedServers is part of the compared input, so it is filled before the check; reusing the
    // old groups keeps an unchanged list equal.
    list.groupedServers = sameLocations ? m_list.input().groupedServers : groupServersByCountry(list.allServers);
    if (!(list == m_list.input()))
        m_list.setInput(std::move(list));
    // changed is emitted even when the list input was equal, since the button and location
    // properties may still differ.
    setChangeAnimation(m_viewModel.changeAnimationMs());
    emit changed();
    // For example, with 300 ms from the view model: 0→300 notifies, changed fires, then 300→0
    // notifies again. Later changes then read as immediate.
    setChangeAnimation(0);
}

void ConnectionPanelModel::setChangeAnimation(int milliseconds)
{
    // std::exchange stores the new value and returns the old one, so a set from 0 to 0 stays
    // silent.
    if (std::exchange(m_changeAnimation, milliseconds) != milliseconds)
        emit changeAnimationChanged();
}

QString ConnectionPanelModel::searchText() const
{
    return m_viewModel.output().connectionPanelState.searchText;
}

bool ConnectionPanelModel::favoritesSelected() const
{
    return m_viewModel.output().connectionPanelState.selectedSegment == ServerListSegment::favorites;
}

QString ConnectionPanelModel::locationTitle() const
{
    const ServerObjectPtr &location = m_buttonState.location();
    // A button state without a location gives an empty title; the city and code getters below do
    // the same.
    return location ? MainButtonRules::countryDisplayTitle(location->countryCode(), location->country()) : QString();
}

QString ConnectionPanelModel::locationCity() const
{
    const ServerObjectPtr &location = m_buttonState.location();
    return location ? location->city() : QString();
}

QString ConnectionPanelModel::locationCountryCode() const
{
    const ServerObjectPtr &location = m_buttonState.location();
    return location ? location->countryCode() : QString();
}

bool ConnectionPanelModel::showsConnectionControls() const
{
    return MainButtonRules::showsConnectionControls(m_inputs, m_buttonState);
}

int ConnectionPanelModel::mapContentBottomInset() const
{
    constexpr int kInset = 2;
    // the button's 40 pt, its 16 pt above the tab strip and a little air
    constexpr int kUpdateButtonRoom = 58;
    const ConnectionPanelState &state = m_viewModel.output().connectionPanelState;
    // The room is kept only when the update flag is true, automatic checks are on and a version
    // string is present. An unknown flag or a missing or empty version gives the 2-point inset.
    const bool advertised = state.updateAvailable.value_or(false) && state.autoCheckForUpdatesIsOn
                            && !state.updateVersion.value_or(QString()).isEmpty();
    return advertised ? kUpdateButtonRoom : kInset;
}

QStringList ConnectionPanelModel::pauseTitles()
{
    QStringList titles;
    // Titles follow allCases order, which pauseFor relies on to map a menu index back to a mode.
    for (const PauseMode mode : PauseMode::allCases())
        titles.append(mode.displayName());
    return titles;
}

void ConnectionPanelModel::search(const QString &text)
{
    m_viewModel.dispatchInput(Input::SearchServers, text);
}

void ConnectionPanelModel::serverConnect(const ServerObjectPtr &server, LocationForConnect location)
{
    m_viewModel.dispatchInput(Input::ServerConnectTapped, QVariant::fromValue(ServerConnectRequest{server, location}));
}

void ConnectionPanelModel::connect()
{
    m_viewModel.dispatchInput(Input::ConnectionPanelButtonTapped);
}

// The main button's two faces send one input: the view model decides from its own state.
void ConnectionPanelModel::disconnect()
{
    m_viewModel.dispatchInput(Input::ConnectionPanelButtonTapped);
}

void ConnectionPanelModel::login()
{
    m_viewModel.dispatchInput(Input::LoginTapped);
}

void ConnectionPanelModel::cancel()
{
    m_viewModel.dispatchInput(Input::CancelConnection);
}

void ConnectionPanelModel::pause(PauseMode mode)
{
    m_viewModel.dispatchInput(Input::PauseVPN, mode.rawValue());
}

void ConnectionPanelModel::resume()
{
    m_viewModel.dispatchInput(Input::ResumeVPN);
}

bool ConnectionPanelModel::isFavorite(const ServerObject &server, bool isCountry) const
{
    return m_viewModel.isFavorite(server, isCountry);
}

void ConnectionPanelModel::toggleFavorite(const ServerObject &server, bool isCountry)
{
    m_viewModel.toggleFavorite(server, isCountry);
}

void ConnectionPanelModel::editSearchText(const QString &text)
{
    // Edits a copy of the published state and hands the whole state back. Typing the same text
    // again sets nothing.
    ConnectionPanelState state = m_viewModel.output().connectionPanelState;
    if (state.searchText == text)
        return;
    state.searchText = text;
    m_viewModel.setConnectionPanelState(state);
}

void ConnectionPanelModel::reportSearchText(const QString &text)
{
    // text is captured by value because the queued call runs after this function returns.
    QMetaObject::invokeMethod(this, [this, text] { search(text); }, Qt::QueuedConnection);
}

void ConnectionPanelModel::pressMainButton()
{
    // Each Action case returns from here; a value outside the enum does nothing.
    switch (MainButtonRules::action(m_buttonState)) {
    case MainButtonRules::Action::connect:
        return connect();
    case MainButtonRules::Action::disconnect:
        return disconnect();
    case MainButtonRules::Action::login:
        return login();
    case MainButtonRules::Action::cancel:
        return cancel();
    case MainButtonRules::Action::resume:
        return resume();
    }
}

void ConnectionPanelModel::pauseFor(int menuIndex)
{
    const auto modes = PauseMode::allCases();
    // Negative or too-large indices are ignored; with four modes, index 4 does nothing. The >= 0
    // test comes first, so the size_t cast never wraps a negative.
    if (menuIndex >= 0 && size_t(menuIndex) < modes.size())
        pause(modes[size_t(menuIndex)]);
}

void ConnectionPanelModel::selectSegment(bool favorites)
{
    ConnectionPanelState state = m_viewModel.output().connectionPanelState;
    // Any false argument selects the recent segment.
    state.selectedSegment = favorites ? ServerListSegment::favorites : ServerListSegment::recent;
    m_viewModel.setConnectionPanelState(state);
}
