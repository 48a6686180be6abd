/*
 * Builds connection states and disconnect reasons through named factories, renders a state as
 * localized status text, and compares states. Each factory fills only the payload its case uses: a
 * location for connecting, connected, paused and switching, a pause mode only for paused, and
 * nothing for noInternet or the default disconnected state.
 */
#include "core/model/ConnectionState.h"

#include "text/Localized.h"

VPNConnectionState::VPNConnectionState(Case kind, ServerObjectPtr location, std::optional<PauseMode> mode)
    : m_kind(kind), m_location(std::move(location)), m_pauseMode(mode)
{
}

VPNConnectionState VPNConnectionState::connecting(ServerObjectPtr location)
{
    return {Case::connecting, std::move(location)};
}

VPNConnectionState VPNConnectionState::connected(ServerObjectPtr location)
{
    return {Case::connected, std::move(location)};
}

VPNConnectionState VPNConnectionState::paused(ServerObjectPtr location, PauseMode mode)
{
    return {Case::paused, std::move(location), mode};
}

VPNConnectionState VPNConnectionState::switching(ServerObjectPtr target)
{
    return {Case::switching, std::move(target)};
}

VPNConnectionState VPNConnectionState::noInternet()
{
    return {Case::noInternet, nullptr};
}

QString VPNConnectionState::description() const
{
    // The city is read once, up front. With no location it is empty, and only the connecting case
    // replaces it, with the fastest-server text.
    const QString city = m_location ? m_location->city() : QString();
    switch (m_kind) {
    case Case::connecting:
        return localizedString(QStringLiteral("connecting_to"),
                               {m_location ? city : localizedString(QStringLiteral("fastest_server"))});
    case Case::connected:
        return localizedString(QStringLiteral("connected_to"), {city});
    case Case::paused:
        // Only the paused factory builds this case, and it always passes a mode, so the optional
        // holds a value here. The raw seconds fill the text, for example 900 for fifteen minutes.
        return localizedString(QStringLiteral("paused_server_for_seconds"),
                               {city, QVariant::fromValue(qint64(m_pauseMode->rawValue()))});
    case Case::switching:
        return localizedString(QStringLiteral("connecting_to"), {city});
    case Case::disconnected:
        return localizedString(QStringLiteral("disconnected"));
    case Case::noInternet:
        return localizedString(QStringLiteral("no_internet_connection"));
    }
    // Reached only with a value outside the enumeration.
    return {};
}

bool operator==(const VPNConnectionState &a, const VPNConnectionState &b)
{
    // Locations go through sameLocation, so two states holding different instances of one place
    // are equal, and so are two states without a location.
    return a.m_kind == b.m_kind && sameLocation(a.m_location, b.m_location) && a.m_pauseMode == b.m_pauseMode;
}

DisconnectReason DisconnectReason::disconnect(bool isLogout)
{
    // Each reason factory sets only the fields of its case. The rest keep their defaults: not a
    // logout, no mode, no server, and city.
    DisconnectReason reason(Case::disconnect);
    reason.m_isLogout = isLogout;
    return reason;
}

DisconnectReason DisconnectReason::pause(PauseMode mode)
{
    DisconnectReason reason(Case::pause);
    reason.m_mode = mode;
    return reason;
}

DisconnectReason DisconnectReason::serverSwitch(ServerObjectPtr server, LocationForConnect connectTo)
{
    DisconnectReason reason(Case::serverSwitch);
    reason.m_server = std::move(server);
    reason.m_connectTo = connectTo;
    return reason;
}
