#pragma once

#include <QString>

#include "app/screen/ScreenBuilderProtocol.h"
#include "app/update/AppUpdateRequiredBuilder.h"

class AppContext;
class Clock;
class ScreenLoader;

// Builds the map tab: a new view model (with its own channel and status manager) and router
// each call, over the container's services.
class MapBuilder final : public ScreenBuilderProtocol<>
{
public:
    static constexpr QLatin1String kView{"scenes/map/MapScreenView.qml"};

    // The test-user tools the map presents: two sheets, whose builders outlive this one, and the
    // diagnostic panel's view file, which the map makes at its first showing without naming it.
    struct TestTools
    {
        SheetBuilderProtocol &tokenDebug;
        SheetBuilderProtocol &gatewaySelector;
        QString debugPanel;
    };

    MapBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock, TestTools tools);

    QQuickItem *build() override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
    TestTools m_tools;
    AppUpdateRequiredBuilder m_appUpdateRequiredBuilder;
};
