/*
 * Loads the tab placeholder view for one tab, giving it the tab's title, icon URL and an
 * objectName of placeholder- followed by the tab's icon name.
 */
#include "tools/screenshot/previews/PlaceholderScreenBuilder.h"

#include "app/controls/Symbols.h"
#include "app/screen/ScreenLoader.h"

PlaceholderScreenBuilder::PlaceholderScreenBuilder(ScreenLoader &loader, Tab tab)
    : m_loader(loader)
    , m_tab(tab)
{
}

// Each call loads a new item; the status-manager overload forwards here.
QQuickItem *PlaceholderScreenBuilder::build()
{
    return m_loader.load(QStringLiteral("tabbar/TabPlaceholder.qml"),
                         ViewProperties()
                             .with(QStringLiteral("title"), tabTitle(m_tab))
                             .with(QStringLiteral("icon"), Symbols::url(tabIconName(m_tab)))
                             .with(QStringLiteral("objectName"), QStringLiteral("placeholder-%1").arg(tabIconName(m_tab))));
}
