/*
 * Builds the popover's and the main window's status lines from a StatusBarState and the current IP
 * address. Both lines take their colours from the state, then each fills its text, server and IP
 * fields by its own rules and leaves the others empty.
 */
#include "app/connection/StatusLine.h"

#include "app/connection/MenuBarTexts.h"

namespace {
// An IP counts only when it is present and non-empty, so an empty string shows as no IP at all.
bool hasIP(const std::optional<QString> &ipAddress)
{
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
        line.ipLabel = MenuBarTexts::ipAddress();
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
        line.text = MenuBarTexts::connectedTo();
        line.server = state.server().value_or(QString());
    } else {
        line.text = state.text();
    }
    // Paused keeps the IP pair, while connecting, switching and the other cases drop it even when
    // an address is passed in.
    const bool showsIP =
        state.kind() == StatusBarState::Case::connected || state.kind() == StatusBarState::Case::paused;
    if (showsIP && hasIP(ipAddress)) {
        line.ipLabel = MenuBarTexts::ipAddress();
        line.ip = *ipAddress;
    }
    return line;
}
