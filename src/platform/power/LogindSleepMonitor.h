#pragma once

#include "platform/power/SystemSleepMonitorProtocol.h"

// logind's PrepareForSleep(false) on the system bus; without a system bus it stays silent.
class LogindSleepMonitor final : public SystemSleepMonitorProtocol
{
    Q_OBJECT
public:
    explicit LogindSleepMonitor(QObject *parent = nullptr);

private slots:
    void prepareForSleep(bool goingToSleep);
};
