/*
 * Builds a status line's colours, text and address parts from a connection state, in a compact
 * form for the popover and a fuller one for the main window, with its two fixed texts localized.
 */
#include "app/menubar/StatusLine.h"

#include <QHash>

#include "resources/text/PreferredLanguages.h"
#include "resources/text/TextBundle.h"

namespace {
// Same localization as the "Localizable" texts beside them: the one the user's languages pick.
QString translated(const QString &text)
{
    static const QHash<QString, QHash<QString, QString>> table{
        {QStringLiteral("ar"),
         {{QStringLiteral("Connected to"), QStringLiteral("متصل بـ")},
          {QStringLiteral("IP address:"), QStringLiteral("عنوان IP:")}}},
    };
    const QString localization =
        TextBundle::resources().preferredLocalization(PreferredLanguages::instance().languages());
    // A localization or text missing from the table falls back to the English text itself: for
    // "en" the outer lookup gives an empty table, whose lookup then returns the key unchanged.
    return table.value(localization).value(text, text);
}

bool hasIP(const std::optional<QString> &ipAddress)
{
    // A present but empty address counts as none.
    return ipAddress && !ipAddress->isEmpty();
}

StatusLine coloured(const StatusBarState &state)
{
    StatusLine line;
    line.background = state.backgroundColor();
    line.foreground = state.textColor();
    return line;
}
} // namespace

StatusLine StatusLine::popover(const StatusBarState &state, const std::optional<QString> &ipAddress)
{
    StatusLine line = coloured(state);
    if (state.kind() != StatusBarState::Case::connected) {
        line.text = state.text();
    } else if (hasIP(ipAddress)) {
        line.ipLabel = StatusLineTexts::ipAddress();
        line.ip = *ipAddress;
    } else {
        line.text = QStringLiteral(" ");  // keeps the line's height
    }
    return line;
}

StatusLine StatusLine::window(const StatusBarState &state, const std::optional<QString> &ipAddress)
{
    StatusLine line = coloured(state);
    if (state.kind() == StatusBarState::Case::connected) {
        line.text = StatusLineTexts::connectedTo();
        line.server = state.server().value_or(QString());
    } else {
        line.text = state.text();
    }
    // Unlike the popover, the window keeps the address while paused; in every other state it shows
    // none, even when one is known.
    const bool showsIP =
        state.kind() == StatusBarState::Case::connected || state.kind() == StatusBarState::Case::paused;
    if (showsIP && hasIP(ipAddress)) {
        line.ipLabel = StatusLineTexts::ipAddress();
        line.ip = *ipAddress;
    }
    return line;
}

QString StatusLineTexts::connectedTo()
{
    return translated(QStringLiteral("Connected to"));
}

QString StatusLineTexts::ipAddress()
{
    return translated(QStringLiteral("IP address:"));
}
