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

    // The test-user tools' sheets the map presents; their builders outlive this one.
    struct Sheets
    {
        SheetBuilderProtocol &tokenDebug;
        SheetBuilderProtocol &gatewaySelector;
    };

    MapBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock, Sheets sheets);

    QQuickItem *build() override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
    Sheets m_sheets;
    AppUpdateRequiredBuilder m_appUpdateRequiredBuilder;
};
