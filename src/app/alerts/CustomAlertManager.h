#pragma once

#include <QList>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

#include "app/alerts/CustomAlertModel.h"

class Clock;

// The queue of live toasts, oldest first. Each toast moves through its phases on timers and
// leaves the queue by itself: Icon at 0.02 s, Expanding at 0.3 s, Hiding at its duration plus
// 0.3 s, gone 0.4 s later. Lives on the main thread.
class CustomAlertManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared manager, or a test's own")
    // true from the first toast on, so that what draws them can be made then
    Q_PROPERTY(bool hasRaisedAlerts READ hasRaisedAlerts NOTIFY alertsChanged)
public:
    explicit CustomAlertManager(Clock &clock, QObject *parent = nullptr);

    // The process's manager, on the system clock and the main thread.
    static CustomAlertManager &shared();
    // Raises an error toast of 4 s on the shared manager from any thread; returns at once. The
    // title left out is the text of "error", read at the call.
    static void error(const QString &title, const QString &message);
    static void error(const QString &message);

    const QList<CustomAlertModel> &alerts() const { return m_alerts; }
    bool hasRaisedAlerts() const { return m_alertCounter > 0; }

    // Main thread.
    void showAlert(CustomAlertType::Value type, const QString &title, const QString &message, double duration);
    void hideAlert(const QUuid &id);
    // What error() does, on this manager: a 4 s error toast, raised on its thread's next turn.
    void raiseError(const QString &title, const QString &message);

signals:
    // Every change of the queue: a toast added, removed, or its phase moved.
    void alertsChanged();

private:
    void animateAlert(const CustomAlertModel &alert);
    void updateAlertPhase(const QUuid &id, AnimationPhase::Value phase);
    void after(std::chrono::milliseconds delay, std::function<void()> block);

    Clock &m_clock;
    QList<CustomAlertModel> m_alerts;
    qint64 m_alertCounter = 0;
};
