#pragma once

#include <QObject>

#include <qcorotask.h>

// How many operations of one kind are under way; a caller can wait until none is.
// Main thread only.
class RunningOperations final : public QObject
{
    Q_OBJECT
public:
    bool isRunning() const { return m_count > 0; }
    void begin() { ++m_count; }
    void end();
    // Returns at once when none runs.
    QCoro::Task<> waitUntilNoneRuns();

signals:
    void noneRuns();

private:
    int m_count = 0;
};
