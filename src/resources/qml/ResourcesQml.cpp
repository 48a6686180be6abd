/*
 * Registers the process-wide Texts and Assets objects as QML singletons of Varnhold.Resources 1.0;
 * a static flag makes every call after the first return at once.
 */
#include "resources/qml/ResourcesQml.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include "resources/assets/Palette.h"
#include "resources/text/LocalizableTexts.h"

void registerResourcesQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    static LocalizableTexts texts;
    qmlRegisterSingletonInstance("Varnhold.Resources", 1, 0, "Texts", &texts);
    // "Palette" would clash with the palette type of QtQuick.
    qmlRegisterSingletonInstance("Varnhold.Resources", 1, 0, "Assets", &Palette::application());
}
