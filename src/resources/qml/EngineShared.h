#pragma once

#include <QJSEngine>

// A QML singleton's `create`: the one instance of the process, handed to every engine that asks,
// none of which may ever delete it.
template <typename T>
T *sharedWithEngine(T &instance, QJSEngine *engine)
{
    engine->setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}
