/*
 * Holds, as one value, everything the connection panel shows: connection flags, the selected and
 * connected locations, the location lists, search results and update status. Q_GADGET and
 * QML_VALUE_TYPE expose only the booleans and the search text as properties. The server lists and
 * the optional update fields are plain members. The functions in MapConnectionState set the
 * connection flags and the two locations together for each connection state.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/scenes/map/CountryGroup.h"
#include "app/scenes/map/ServerListSegment.h"
#include "core/model/ServerObject.h"

// What the connection panel shows, in the map tab and in the menu-bar popover. The location
// lists stay in C++: the panel's list models read them.
struct ConnectionPanelState
{
    Q_GADGET
    QML_VALUE_TYPE(connectionPanelState)
    Q_PROPERTY(bool isLoggedIn MEMBER isLoggedIn)
    Q_PROPERTY(bool isConnected MEMBER isConnected)
    Q_PROPERTY(bool isConnecting MEMBER isConnecting)
    Q_PROPERTY(bool isSwitching MEMBER isSwitching)
    Q_PROPERTY(bool isPaused MEMBER isPaused)
    Q_PROPERTY(QString searchText MEMBER searchText)
    Q_PROPERTY(bool isSearchActive MEMBER isSearchActive)
    Q_PROPERTY(bool autoCheckForUpdatesIsOn MEMBER autoCheckForUpdatesIsOn)
public:
    bool isLoggedIn = false;
    bool isConnected = false;
    bool isConnecting = false;
    bool isSwitching = false;
    bool isPaused = false;
    ServerListSegment selectedSegment = ServerListSegment::favorites;
    // The location being connected to or chosen. The connected state leaves it untouched and
    // disconnecting clears it.
    ServerObjectPtr selectedServer;
    // Set only from connected or paused states and cleared otherwise; under no internet,
    // buttonState falls back to it.
    ServerObjectPtr connectedServer;
    QList<ServerObjectPtr> allServers;
    QList<ServerObjectPtr> displayedServers;
    QList<ServerObjectPtr> recentConnections;
    QList<ServerObjectPtr> favoriteServers;
    QString searchText;
    bool isSearchActive = false;
    QList<CountryGroup> searchCountryGroups;
    QList<ServerObjectPtr> searchCities;
    std::optional<bool> updateAvailable;
    std::optional<QString> updateVersion;
    std::optional<QString> updateDownloadUrl;
    bool autoCheckForUpdatesIsOn = false;
};
