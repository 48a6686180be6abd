#pragma once

#include <QObject>
#include <memory>

// Shared flag behind a CancellationToken; it announces the cancellation once.
class CancellationState : public QObject
{
    Q_OBJECT
public:
    bool isCancelled() const { return m_cancelled; }
    void cancel();

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Lets a caller abort the call it handed this token to; copies share one flag.
// A cancelled call fails with a cancellation and is never retried.
class CancellationToken
{
public:
    CancellationToken();

    void cancel() const { m_state->cancel(); }
    bool isCancelled() const { return m_state->isCancelled(); }
    // Emits cancelled() when the token is cancelled; a context for connections.
    CancellationState *state() const { return m_state.get(); }

private:
    std::shared_ptr<CancellationState> m_state;
};
