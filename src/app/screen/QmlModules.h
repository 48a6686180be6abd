#pragma once

#include <QtQml/qqmlextensionplugin.h>

// Every QML module the screens import, built in statically. Include in one file of each
// executable that shows screens, and link VarnholdQmlModules.
Q_IMPORT_QML_PLUGIN(RouterModifierPlugin)
Q_IMPORT_QML_PLUGIN(Varnhold_ResourcesPlugin)
Q_IMPORT_QML_PLUGIN(VarnholdPlugin)
