/*
 * Makes the QML singleton as one static instance, and passes both shared managers through
 * sharedWithEngine for each engine that asks.
 */
#include "app/alerts/SharedAlerts.h"

#include "resources/qml/EngineShared.h"

SharedAlerts *SharedAlerts::create(QQmlEngine *, QJSEngine *engine)
{
    static SharedAlerts instance;
    sharedWithEngine(*instance.alerts(), engine);
    sharedWithEngine(*instance.toasts(), engine);
    return sharedWithEngine(instance, engine);
}
