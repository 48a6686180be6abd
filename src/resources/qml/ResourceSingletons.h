#pragma once

#include <QtQml/qqml.h>

#include "resources/assets/Palette.h"
#include "text/LocalizableTexts.h"

class QJSEngine;
class QQmlEngine;

// "Texts" in QML: every "Localizable" text, the localization and its reading direction. One
// instance for the process, shared by every engine.
struct TextsSingleton
{
    Q_GADGET
    QML_FOREIGN(LocalizableTexts)
    QML_NAMED_ELEMENT(Texts)
    QML_SINGLETON
public:
    static LocalizableTexts *create(QQmlEngine *, QJSEngine *engine);
};

// "Assets" in QML: the application's palette ("Palette" would clash with QtQuick's type).
struct AssetsSingleton
{
    Q_GADGET
    QML_FOREIGN(Palette)
    QML_NAMED_ELEMENT(Assets)
    QML_SINGLETON
public:
    static Palette *create(QQmlEngine *, QJSEngine *engine);
};

// The palette's typed colours and images, as QML sees them.
struct PaletteColorsForeign
{
    Q_GADGET
    QML_FOREIGN(PaletteColors)
    QML_VALUE_TYPE(paletteColors)
};

struct PaletteImagesForeign
{
    Q_GADGET
    QML_FOREIGN(PaletteImages)
    QML_VALUE_TYPE(paletteImages)
};
