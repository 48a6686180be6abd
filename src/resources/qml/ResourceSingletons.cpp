#include "resources/qml/ResourceSingletons.h"

#include <QJSEngine>

namespace {
// The engine must never delete a process-wide instance it was handed.
template <typename T>
T *shared(T &instance, QJSEngine *engine)
{
    engine->setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}
} // namespace

LocalizableTexts *TextsSingleton::create(QQmlEngine *, QJSEngine *engine)
{
    static LocalizableTexts texts;
    return shared(texts, engine);
}

Palette *AssetsSingleton::create(QQmlEngine *, QJSEngine *engine)
{
    return shared(Palette::application(), engine);
}
