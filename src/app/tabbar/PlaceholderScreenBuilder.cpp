#include "app/tabbar/PlaceholderScreenBuilder.h"

#include "app/shell/ViewLoader.h"
#include "app/tabbar/TabBarIcons.h"

PlaceholderScreenBuilder::PlaceholderScreenBuilder(QQmlEngine &engine, Tab tab)
    : m_engine(engine)
    , m_tab(tab)
{
}

QQuickItem *PlaceholderScreenBuilder::build()
{
    return loadView(m_engine, QStringLiteral("tabbar/TabPlaceholder.qml"),
                    {{QStringLiteral("title"), tabTitle(m_tab)},
                     {QStringLiteral("icon"), tabIconUrl(m_tab)},
                     {QStringLiteral("objectName"), QStringLiteral("placeholder-%1").arg(tabIconName(m_tab))}});
}
