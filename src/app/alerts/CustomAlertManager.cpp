/*
 * Keeps the toast queue and moves each toast through its phases with one-shot timers from the
 * injected clock. showAlert appends a toast with a fresh id and counter, then arms all of that
 * toast's timers at once. Each timer finds its toast by id, so a toast that has already left the
 * queue is skipped. hideAlert sets Hiding and removes the toast 0.4 s later, and every change to
 * the list emits alertsChanged. error and raiseError post the toast to the manager's thread, so
 * they can be called from any thread.
 */
#include "app/alerts/CustomAlertManager.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "foundation/clock/Clock.h"
#include "text/TextCatalog.h"

using namespace std::chrono_literals;

namespace {
constexpr auto kIconDelay = 20ms;
constexpr auto kExpandDelay = 300ms;
constexpr auto kRemoveDelay = 400ms;
constexpr double kErrorSeconds = 4;
// a timer takes at most ~24 days; a toast needs far less
constexpr double kLongestSeconds = 24 * 3600;

// The stay of a toast: a negative or non-finite duration hides at once, a huge one after a day.
std::chrono::milliseconds stayOf(double seconds)
{
    // The value is clamped before conversion. For example, 2.5 s gives 2500 ms, NaN or -1 give 0
    // ms, 1e9 s gives 86 400 000 ms, and 0.0004 s rounds to 0 ms.
    const double bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongestSeconds) : 0.0;
    return std::chrono::milliseconds(std::llround(bounded * 1000));
}
} // namespace

CustomAlertManager::CustomAlertManager(Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

CustomAlertManager &CustomAlertManager::shared()
{
    // This is a function-local static, so it is built once on the first call, thread-safely under
    // the language's static-initialisation rule, and never deleted.
    static CustomAlertManager *const instance = [] {
        auto *manager = new CustomAlertManager(Clock::system());
        // the first use may come from any thread; the toasts live on the main one
        manager->moveToThread(QCoreApplication::instance()->thread());
        return manager;
    }();
    return *instance;
}

void CustomAlertManager::error(const QString &title, const QString &message)
{
    shared().raiseError(title, message);
}

void CustomAlertManager::error(const QString &message)
{
    error(R::string().localizable().error().text(), message);
}

void CustomAlertManager::raiseError(const QString &title, const QString &message)
{
    // The lambda is queued on this object's thread. showAlert therefore runs on a later event-loop
    // turn even when the caller is already on that thread, and title and message are captured by
    // value.
    QMetaObject::invokeMethod(
        this, [this, title, message] { showAlert(CustomAlertType::Error, title, message, kErrorSeconds); },
        Qt::QueuedConnection);
}

void CustomAlertManager::showAlert(CustomAlertType::Value type, const QString &title, const QString &message,
                                   double duration)
{
    // The counter is bumped before the model is built, so the first toast gets creationOrder 1,
    // and hasRaisedAlerts turns true with this toast's alertsChanged.
    ++m_alertCounter;
    const CustomAlertModel alert{QUuid::createUuid(), type, title, message, duration, AnimationPhase::Initial,
                                 m_alertCounter};
    m_alerts.append(alert);
    emit alertsChanged();
    // Timers are armed after the signal, so observers see the row in Initial first; the timers
    // keep only the id.
    animateAlert(alert);
}

void CustomAlertManager::animateAlert(const CustomAlertModel &alert)
{
    const QUuid id = alert.id;
    after(kIconDelay, [this, id] { updateAlertPhase(id, AnimationPhase::Icon); });
    after(kExpandDelay, [this, id] { updateAlertPhase(id, AnimationPhase::Expanding); });
    // Hiding starts at the stay plus kExpandDelay. A 4 s error toast hides at 4.3 s and leaves the
    // queue at 4.7 s.
    after(stayOf(alert.duration) + kExpandDelay, [this, id] { hideAlert(id); });
}

void CustomAlertManager::hideAlert(const QUuid &id)
{
    updateAlertPhase(id, AnimationPhase::Hiding);
    after(kRemoveDelay, [this, id] {
        // Removal is by id. removeIf returns how many rows it dropped, so a second hide of the
        // same toast emits nothing.
        const auto removed = m_alerts.removeIf([&](const CustomAlertModel &alert) { return alert.id == id; });
        if (removed > 0)
            emit alertsChanged();
    });
}

void CustomAlertManager::updateAlertPhase(const QUuid &id, AnimationPhase::Value phase)
{
    const auto found = std::find_if(m_alerts.begin(), m_alerts.end(),
                                    [&](const CustomAlertModel &alert) { return alert.id == id; });
    if (found == m_alerts.end())
        return;
    found->phase = phase;
    emit alertsChanged();
}

void CustomAlertManager::after(std::chrono::milliseconds delay, std::function<void()> block)
{
    // owned by the manager until it fires; nothing cancels it
    ClockTimer *timer = m_clock.createTimer().release();
    timer->setParent(this);
    timer->setSingleShot(true);
    // Each timer is a child of the manager, so a timer that has not fired is destroyed with the
    // manager and its block never runs on it. A timer that fires schedules its own deletion and
    // then runs the block.
    connect(timer, &ClockTimer::timeout, this, [timer, block = std::move(block)] {
        timer->deleteLater();
        block();
    });
    timer->start(delay);
}
