#include "app/alerts/SharedAlerts.h"

#include <QJSEngine>

SharedAlerts *SharedAlerts::create(QQmlEngine *, QJSEngine *engine)
{
    // one instance for the process, shared by every engine, which must never delete it
    static SharedAlerts instance;
    engine->setObjectOwnership(&instance, QJSEngine::CppOwnership);
    engine->setObjectOwnership(instance.alerts(), QJSEngine::CppOwnership);
    engine->setObjectOwnership(instance.toasts(), QJSEngine::CppOwnership);
    return &instance;
}
