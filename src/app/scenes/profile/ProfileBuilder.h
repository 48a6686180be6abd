#pragma once

#include <memory>
#include <QString>

#include "app/scenes/profile/ContactUsHubSource.h"
#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class Clock;
class ProfileRouter;
class ProfileViewModel;
class ScreenLoader;

// The profile tab: its view model on the container's services, its router, and its own push stack
// for the contact-us hub.
class ProfileBuilder final : public ScreenBuilderProtocol<>
{
public:
    static constexpr QLatin1String kView{"scenes/profile/ProfileView.qml"};

    static constexpr int maxStackSize = 20;
    static constexpr int cleanupThreshold = 15;

    ProfileBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock);

    QQuickItem *build() override;

    // The screen over its view model and router, with its own push stack and `buildHub` for the
    // hubs it pushes; null when it cannot be made.
    static QQuickItem *load(ScreenLoader &loader, std::unique_ptr<ProfileViewModel> viewModel,
                            std::unique_ptr<ProfileRouter> router, ContactUsHubSource::Build buildHub);

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
};
