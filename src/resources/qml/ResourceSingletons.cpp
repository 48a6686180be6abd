/*
 * Supplies the QML singletons Texts and Assets, each one process-wide object handed to every
 * engine with C++ ownership.
 */
#include "resources/qml/ResourceSingletons.h"

#include "resources/qml/EngineShared.h"

LocalizableTexts *TextsSingleton::create(QQmlEngine *, QJSEngine *engine)
{
    static LocalizableTexts texts;
    return sharedWithEngine(texts, engine);
}

Palette *AssetsSingleton::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedWithEngine(Palette::application(), engine);
}
