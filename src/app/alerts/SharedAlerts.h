#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/alerts/AlertManager.h"
#include "app/alerts/CustomAlertManager.h"

class QJSEngine;
class QQmlEngine;

// "SharedAlerts" in QML: the process's in-window alert manager and toast queue, for the
// overlays that draw them.
class SharedAlerts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AlertManager *alerts READ alerts CONSTANT)
    Q_PROPERTY(CustomAlertManager *toasts READ toasts CONSTANT)
public:
    static SharedAlerts *create(QQmlEngine *, QJSEngine *engine);

    AlertManager *alerts() const { return &AlertManager::shared(); }
    CustomAlertManager *toasts() const { return &CustomAlertManager::shared(); }
};
