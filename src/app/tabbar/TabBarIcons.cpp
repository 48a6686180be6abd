/*
 * Maps a tab to an SVG in the module's icon folder, named by tabIconName: a name N gives
 * "qrc:/Varnhold/tabbar/icons/N.svg".
 */
#include "app/tabbar/TabBarIcons.h"

QUrl tabIconUrl(Tab tab)
{
    return QUrl(QStringLiteral("qrc:/Varnhold/tabbar/icons/%1.svg").arg(tabIconName(tab)));
}
