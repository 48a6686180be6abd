#pragma once

#include <QString>

#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class Clock;
class ConnectionStatusManager;
class ScreenLoader;

// Builds the statistics tab over the status manager of the tab bar it sits in, which only that
// tab bar holds.
class StatisticsBuilder final : public ScreenBuilderProtocol<ConnectionStatusManager &>
{
public:
    static constexpr QLatin1String kView{"scenes/statistics/StatisticsView.qml"};

    // `clock` decides which day is today.
    StatisticsBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock);

    // A new screen each call; null when it cannot be made. The caller owns it.
    QQuickItem *build(ConnectionStatusManager &connectionStatusManager) override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    Clock &m_clock;
};
