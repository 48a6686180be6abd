#pragma once

class ConnectionStatusManager;
class QQuickItem;

// Builds the statistics tab's screen, which follows the status manager of the tab bar it sits in.
class StatisticsScreenBuilderProtocol
{
public:
    virtual ~StatisticsScreenBuilderProtocol() = default;
    // A new screen each call, already under its router; the caller owns it.
    virtual QQuickItem *build(ConnectionStatusManager &connectionStatusManager) = 0;
};
