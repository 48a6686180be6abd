/*
 * Builds status bar states through named factories. Their text and colours are derived on each
 * call from the current catalog and palette. Each factory fills only the fields its case uses:
 * switching stores the target as server and the origin as from, and only a connected state keeps
 * an IP.
 */
#include "app/connection/StatusBarState.h"

#include "resources/assets/Palette.h"
#include "text/TextCatalog.h"

StatusBarState::StatusBarState(Case kind, std::optional<QString> server, QString from, std::optional<QString> ip)
    : m_kind(kind), m_server(std::move(server)), m_from(std::move(from)), m_ip(std::move(ip))
{
}

StatusBarState StatusBarState::connecting(std::optional<QString> server)
{
    return {Case::connecting, std::move(server)};
}

StatusBarState StatusBarState::connected(QString server, std::optional<QString> ip)
{
    return {Case::connected, std::move(server), {}, std::move(ip)};
}

StatusBarState StatusBarState::switching(QString from, QString to)
{
    // The arguments go into the fields in reverse order: to becomes the server and from becomes
    // the origin.
    return {Case::switching, std::move(to), std::move(from)};
}

StatusBarState StatusBarState::paused(QString server)
{
    return {Case::paused, std::move(server)};
}

StatusBarState StatusBarState::noInternet()
{
    return {Case::noInternet, std::nullopt};
}

StatusBarState StatusBarState::withIP(std::optional<QString> ip) const
{
    StatusBarState next = *this;
    // Any other case returns an unchanged copy, so an IP never attaches to a state that is not
    // connected.
    if (m_kind == Case::connected)
        next.m_ip = std::move(ip);
    return next;
}

QString StatusBarState::text() const
{
    const auto texts = R::string().localizable();
    switch (m_kind) {
    case Case::connecting:
        // Only connecting without a server falls back to the nameless text.
        return m_server ? texts.connecting_to().text(*m_server) : texts.connecting_to_the_best().text();
    case Case::connected:
        return texts.connected_to().text(m_server.value_or(QString()));
    case Case::switching:
        // Switching shows only the target; the stored origin is not part of the text.
        return texts.connecting_to().text(m_server.value_or(QString()));
    case Case::paused:
        // The paused text takes no server name, even though the state stores one.
        return texts.vpn_paused_server().text();
    case Case::notConnected:
        return texts.not_connected().text();
    case Case::noInternet:
        return texts.no_internet_connection().text();
    }
    // Reached only when the kind matches none of the cases above; it gives an empty string.
    return {};
}

QColor StatusBarState::backgroundColor() const
{
    const Palette &palette = Palette::application();
    switch (m_kind) {
    case Case::connected:
        return palette.color(AssetNames::mainGreen());
    case Case::paused:
        return palette.color(QStringLiteral("yellow"));
    case Case::noInternet:
        // the desktop has no named red of its own; white text reads on this one in both appearances
        return palette.screenColor(QStringLiteral("statusNoInternet"));
    case Case::connecting:
    case Case::switching:
    case Case::notConnected:
        // The in-progress and idle cases share the handle colour.
        return palette.color(AssetNames::handle());
    }
    return {};
}

QColor StatusBarState::textColor() const
{
    switch (m_kind) {
    case Case::connected:
    case Case::noInternet:
        return Palette::application().screenColor(QStringLiteral("onAccent"));
    case Case::paused:
        return Palette::application().screenColor(QStringLiteral("onStatusPaused"));
    case Case::connecting:
    case Case::switching:
    case Case::notConnected:
        return Palette::application().color(AssetNames::primaryText());
    }
    // Reached only when the kind matches none of the cases above; it gives an invalid colour.
    return {};
}
