/*
 * Holds one in-window alert and its presented flag, and signals when either changes. hide clears
 * both through two queued calls, so the card drops first and the alert it shows stays readable
 * until a later turn.
 */
#include "app/alerts/AlertManager.h"

#include <QCoreApplication>
#include <utility>

AlertManager &AlertManager::shared()
{
    static AlertManager *const instance = [] {
        auto *manager = new AlertManager;
        // Moved to the application's thread so its queued calls run there, whichever thread first
        // asked for it.
        manager->moveToThread(QCoreApplication::instance()->thread());
        return manager;
    }();
    return *instance;
}

void AlertManager::setAlertPresented(bool presented)
{
    if (m_isAlertPresented == presented)
        return;
    m_isAlertPresented = presented;
    emit isAlertPresentedChanged();
}

void AlertManager::show(AlertState alert)
{
    m_currentAlert = std::move(alert);
    emit currentAlertChanged();
    setAlertPresented(true);
}

void AlertManager::hide()
{
    QMetaObject::invokeMethod(this, [this] { setAlertPresented(false); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_currentAlert)
                return;
            m_currentAlert.reset();
            emit currentAlertChanged();
        },
        Qt::QueuedConnection);
}
