#pragma once

#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class Clock;
class ScreenLoader;

// The contact-us hub, with a new view model on every call; null when it cannot be made. The
// caller owns it and pushes it onto its tab's push stack.
class ContactUsBuilder final : public ScreenBuilderProtocol<>
{
public:
    ContactUsBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock);

    QQuickItem *build() override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
};
