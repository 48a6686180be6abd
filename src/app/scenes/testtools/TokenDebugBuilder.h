#pragma once

#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class Clock;
class ScreenLoader;

// The token tool's sheet: each call resolves the tool's services from the container and makes a
// new sheet.
class TokenDebugBuilder final : public SheetBuilderProtocol
{
public:
    TokenDebugBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock);

    // `dismissHandler` closes the sheet. The caller owns the result; null when it cannot be made.
    QQuickItem *build(std::function<void()> dismissHandler) override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
};
