#include "app/tabbar/PlaceholderScreenBuilder.h"

#include "app/screen/ScreenLoader.h"
#include "app/tabbar/TabBarIcons.h"

PlaceholderScreenBuilder::PlaceholderScreenBuilder(ScreenLoader &loader, Tab tab)
    : m_loader(loader)
    , m_tab(tab)
{
}

QQuickItem *PlaceholderScreenBuilder::build()
{
    // The objectName is "placeholder-" followed by the tab's icon name, so each placeholder's name
    // is unique as long as the icon names are.
    return m_loader.load(QStringLiteral("tabbar/TabPlaceholder.qml"),
                         ViewProperties()
                             .with(QStringLiteral("title"), tabTitle(m_tab))
                             .with(QStringLiteral("icon"), tabIconUrl(m_tab))
                             .with(QStringLiteral("objectName"), QStringLiteral("placeholder-%1").arg(tabIconName(m_tab))));
}
