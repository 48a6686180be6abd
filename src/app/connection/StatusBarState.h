#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The one-line connection status of the popover and of the main window's status line. Each
// case carries the names it shows.
class StatusBarState
{
public:
    enum class Case { connecting, connected, switching, paused, notConnected, noInternet };

    StatusBarState() = default;  // notConnected

    // No server means the best server is being looked for.
    static StatusBarState connecting(std::optional<QString> server);
    static StatusBarState connected(QString server, std::optional<QString> ip = std::nullopt);
    // `from` names the server being left and may be empty.
    static StatusBarState switching(QString from, QString to);
    static StatusBarState paused(QString server);
    static StatusBarState notConnected() { return {}; }
    static StatusBarState noInternet();

    Case kind() const { return m_kind; }
    // The server of connecting, connected and paused; the target of switching.
    const std::optional<QString> &server() const { return m_server; }
    const std::optional<QString> &ip() const { return m_ip; }
    const QString &from() const { return m_from; }

    // The same state with `ip`; only connected shows one.
    StatusBarState withIP(std::optional<QString> ip) const;

    // Read from the "Localizable" texts at the time of the call.
    QString text() const;
    // In the application palette's current appearance.
    QColor backgroundColor() const;
    // The colour text takes on backgroundColor().
    QColor textColor() const;

    bool operator==(const StatusBarState &) const = default;

private:
    StatusBarState(Case kind, std::optional<QString> server, QString from = {}, std::optional<QString> ip = {});

    Case m_kind = Case::notConnected;
    std::optional<QString> m_server;
    QString m_from;
    std::optional<QString> m_ip;
};
