#pragma once

#include <QObject>
#include <QPointer>

#include <qcorotask.h>

// How many operations of one kind are under way; a caller can wait until none is.
// Main thread only.
class RunningOperations final : public QObject
{
    Q_OBJECT
public:
    // Counts one operation while it lives, however the operation ends: one that throws must
    // not leave every later caller waiting.
    class Scope
    {
    public:
        explicit Scope(RunningOperations &operations) : m_operations(&operations) { m_operations->begin(); }
        // an operation may end after its owner, and these counts with it, went
        ~Scope()
        {
            if (m_operations)
                m_operations->end();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QPointer<RunningOperations> m_operations;
    };

    bool isRunning() const { return m_count > 0; }
    // Returns at once when none runs.
    QCoro::Task<> waitUntilNoneRuns();

signals:
    void noneRuns();

private:
    void begin() { ++m_count; }
    void end();

    int m_count = 0;
};
