#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/alerts/AlertState.h"

// The in-window alert to show and whether its card is up; an AlertOverlay draws it. Main thread.
class AlertManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared manager, or a test's own")
    Q_PROPERTY(bool hasAlert READ hasAlert NOTIFY currentAlertChanged)
    // the alert held; a blank one when none is
    Q_PROPERTY(AlertState currentAlert READ currentAlertValue NOTIFY currentAlertChanged)
    // the card sets it false once it has closed
    Q_PROPERTY(bool isAlertPresented READ isAlertPresented WRITE setAlertPresented NOTIFY isAlertPresentedChanged)
public:
    using QObject::QObject;

    static AlertManager &shared();

    const std::optional<AlertState> &currentAlert() const { return m_currentAlert; }
    bool hasAlert() const { return m_currentAlert.has_value(); }
    AlertState currentAlertValue() const { return m_currentAlert.value_or(AlertState()); }
    bool isAlertPresented() const { return m_isAlertPresented; }
    void setAlertPresented(bool presented);

    // Holds `alert` and presents it.
    void show(AlertState alert);
    // Queues, on later turns and in this order, the card's removal and the alert's; harmless
    // when nothing is shown.
    Q_INVOKABLE void hide();

signals:
    void currentAlertChanged();
    void isAlertPresentedChanged();

private:
    std::optional<AlertState> m_currentAlert;
    bool m_isAlertPresented = false;
};
