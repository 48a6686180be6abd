#pragma once

#include <QString>

#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class Clock;
class ScreenLoader;

// The profile tab: its view model on the container's services, its router, and its own push stack
// for the contact-us hubs.
class ProfileBuilder final : public ScreenBuilderProtocol<>
{
public:
    static constexpr QLatin1String kView{"scenes/profile/ProfileView.qml"};

    static constexpr int maxStackSize = 20;
    static constexpr int cleanupThreshold = 15;

    // `contactUsBuilder` makes the hubs the profile pushes; it outlives the builder.
    ProfileBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock, ScreenBuilderProtocol<> &contactUsBuilder);

    // The screen over a new view model and router, with its own push stack; null when it cannot
    // be made.
    QQuickItem *build() override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
    ScreenBuilderProtocol<> &m_contactUsBuilder;
};
