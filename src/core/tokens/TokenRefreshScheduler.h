#pragma once

#include <QDateTime>
#include <QObject>
#include <memory>

#include "foundation/clock/Clock.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenRefresherProtocol.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"

// One timer on the main thread for the access token's refresh time; the refresh itself is
// the auth service's, and at most one runs at a time.
class TokenRefreshScheduler final : public QObject, public TokenRefreshSchedulerProtocol
{
    Q_OBJECT
public:
    TokenRefreshScheduler(TokenRefresherProtocol &authService, KeyChainStorageProtocol &keyChainStorage,
                          Clock &clock = Clock::system());
    ~TokenRefreshScheduler() override;

    QCoro::Task<> checkAndScheduleRefresh() override;
    QCoro::Task<bool> checkAndScheduleRefreshIfNeeded() override;
    void cancelScheduledRefresh() override;

private:
    // Refreshed now (true), armed the timer or found nothing to do (false).
    QCoro::Task<bool> check();
    QCoro::Task<> performRefresh();
    void scheduleRefresh(QDateTime refreshAt);
    void armTimer();
    void onTimeout();

    TokenRefresherProtocol &m_authService;
    KeyChainStorageProtocol &m_keyChainStorage;
    Clock &m_clock;
    std::unique_ptr<ClockTimer> m_refreshTimer;
    QDateTime m_refreshAt;
    bool m_isRefreshing = false;
};
