/*
 * Decides when to refresh the access token, using the refresh_at claim in its JWT payload. check
 * reads the tokens from the keychain and decodes the payload. It then either refreshes at once
 * through performRefresh or calls scheduleRefresh, which replaces the single timer and arms it.
 * onTimeout re-arms the timer until the target time has passed, then refreshes. m_isRefreshing
 * prevents overlapping refreshes, and a QPointer test after each await stops a scheduler that was
 * destroyed while waiting from touching its members.
 */
#include "core/tokens/TokenRefreshScheduler.h"

#include <QPointer>
#include <algorithm>
#include <limits>

#include "core/model/JWTPayload.h"
#include "core/tokens/JWTDecoder.h"
#include "core/tokens/TokensLog.h"

namespace {

// A timer holds at most this many milliseconds; longer waits are re-armed on the way.
constexpr qint64 kLongestTimer = std::numeric_limits<int>::max();

} // namespace

TokenRefreshScheduler::TokenRefreshScheduler(TokenRefresherProtocol &authService,
                                             KeyChainStorageProtocol &keyChainStorage, Clock &clock)
    : m_authService(authService), m_keyChainStorage(keyChainStorage), m_clock(clock)
{
}

TokenRefreshScheduler::~TokenRefreshScheduler() = default;

QCoro::Task<> TokenRefreshScheduler::checkAndScheduleRefresh()
{
    co_await check();
}

QCoro::Task<bool> TokenRefreshScheduler::checkAndScheduleRefreshIfNeeded()
{
    const bool refreshed = co_await check();
    co_return refreshed;
}

QCoro::Task<bool> TokenRefreshScheduler::check()
{
    if (!m_authService.isAuthorized())
        co_return false;
    // The coroutine can resume after the scheduler is deleted, so members are used only while self
    // is still non-null.
    QPointer self(this);
    std::optional<TokenDataModel> tokens;
    // A keychain failure is logged and treated as having no tokens, so check does not throw for
    // it.
    try {
        tokens = co_await m_keyChainStorage.getTokenDataModel();
    } catch (const std::exception &error) {
        qCInfo(lcTokens) << "token refresh check: cannot read the tokens:" << error.what();
    }
    if (!self || !tokens)
        co_return false;
    const std::optional<JWTPayload> payload = JWTDecoder::decode<JWTPayload>(tokens->accessToken);
    if (!payload)
        co_return false;

    // ±9e12 s (some 285,000 years) keeps the milliseconds inside 64 bits
    const double seconds = std::clamp(payload->refreshAt, -9e12, 9e12);
    // For example, refresh_at 1700000000.5 s becomes 1700000000500 ms.
    const QDateTime refreshAt = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), Qt::UTC);
    // Equal times count as due.
    if (m_clock.now() >= refreshAt) {
        co_await performRefresh();
        co_return true;
    }
    scheduleRefresh(refreshAt);
    co_return false;
}

QCoro::Task<> TokenRefreshScheduler::performRefresh()
{
    // A call that arrives while a refresh is still awaiting returns at once, and check still
    // reports true for it.
    if (m_isRefreshing)
        co_return;
    m_isRefreshing = true;
    QPointer self(this);
    try {
        const std::optional<TokenDataModel> tokens = co_await m_keyChainStorage.getTokenDataModel();
        // The tokens are read again because they may have been removed since the timer was armed.
        if (self && tokens)
            co_await m_authService.refreshToken();
    } catch (const std::exception &error) {
        qCInfo(lcTokens) << "scheduled token refresh failed:" << error.what();
    }
    // The catch swallows failures, so this reset is reached on every path where the object still
    // exists.
    if (self)
        m_isRefreshing = false;
}

void TokenRefreshScheduler::scheduleRefresh(QDateTime refreshAt)
{
    // Destroying the old timer also drops its connection, so only one pending refresh exists.
    cancelScheduledRefresh();
    m_refreshAt = std::move(refreshAt);
    m_refreshTimer = m_clock.createTimer();
    connect(m_refreshTimer.get(), &ClockTimer::timeout, this, &TokenRefreshScheduler::onTimeout);
    armTimer();
}

void TokenRefreshScheduler::armTimer()
{
    const qint64 remaining = m_clock.now().msecsTo(m_refreshAt);
    // If the time is 5000 ms past, the wait is clamped to 0 and the timer fires at once. A wait of
    // 3e9 ms is capped at 2147483647 ms, and onTimeout re-arms the timer for the remainder.
    m_refreshTimer->start(std::chrono::milliseconds(qBound<qint64>(0, remaining, kLongestTimer)));
}

void TokenRefreshScheduler::onTimeout()
{
    if (m_clock.now() < m_refreshAt) {
        armTimer(); // the wait was longer than one timer holds
        return;
    }
    performRefresh(); // the dropped task runs on
}

void TokenRefreshScheduler::cancelScheduledRefresh()
{
    // m_refreshAt keeps its value, but no timer refers to it any more.
    m_refreshTimer.reset();
}
