#pragma once

#include <functional>

class Clock;
class QQuickItem;
class ScreenLoader;

// The token tool's sheet as the map screen's router opens it: each call resolves the tool's
// services from the process's current container and makes a new sheet.
class TokenDebugBuilder
{
public:
    TokenDebugBuilder(ScreenLoader &loader, Clock &clock);

    // `dismissHandler` closes the sheet. The caller owns the result; null when it cannot be made
    // (or no container is current).
    QQuickItem *build(std::function<void()> dismissHandler) const;

private:
    ScreenLoader &m_loader;
    Clock &m_clock;
};
