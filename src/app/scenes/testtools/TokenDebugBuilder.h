#pragma once

#include <functional>

class AppContext;
class Clock;
class QQuickItem;
class ScreenLoader;

// The token tool's sheet as the map screen's router opens it: each call resolves the tool's
// services from `context` (the router hands it the current container) and makes a new sheet.
class TokenDebugBuilder
{
public:
    TokenDebugBuilder(ScreenLoader &loader, Clock &clock);

    // `dismissHandler` closes the sheet. The caller owns the result; null when it cannot be made.
    QQuickItem *build(AppContext &context, std::function<void()> dismissHandler) const;

private:
    ScreenLoader &m_loader;
    Clock &m_clock;
};
