#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/connection/StatusBarState.h"

// What one status line shows: a regular text, a semibold name after it, and the IP pair, all
// in one text colour on one background.
struct StatusLine
{
    Q_GADGET
    QML_VALUE_TYPE(statusLine)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString server MEMBER server)
    Q_PROPERTY(QString ipLabel MEMBER ipLabel)
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
public:
    QString text;
    QString server;   // empty: no name is shown
    QString ipLabel;  // empty with `ip`: no IP pair is shown
    QString ip;
    QColor background;
    QColor foreground;

    bool operator==(const StatusLine &) const = default;

    // The popover's line: while connected the IP pair only (a blank line until it is known).
    static StatusLine popover(const StatusBarState &state, const std::optional<QString> &ipAddress);
    // The main window's line: "Connected to" and the server, and the IP pair while connected or paused.
    static StatusLine window(const StatusBarState &state, const std::optional<QString> &ipAddress);
};
