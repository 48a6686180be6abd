#include "app/tabbar/TabBarBuilder.h"

#include <QQuickItem>
#include <memory>
#include <vector>

#include "app/controls/Symbols.h"
#include "app/screen/ScreenLoader.h"
#include "app/tabbar/TabBarManager.h"
#include "app/tabbar/TabBarRouter.h"
#include "app/tabbar/TabScreenBuilderProtocol.h"
#include "core/container/AppContext.h"

TabBarBuilder::TabBarBuilder(AppContext &appContext, ScreenLoader &loader, TabScreenBuilderProtocol &mapBuilder,
                             TabScreenBuilderProtocol &statisticsBuilder, TabScreenBuilderProtocol &profileBuilder,
                             TabScreenBuilderProtocol &settingsBuilder)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_mapBuilder(mapBuilder)
    , m_statisticsBuilder(statisticsBuilder)
    , m_profileBuilder(profileBuilder)
    , m_settingsBuilder(settingsBuilder)
{
}

QQuickItem *TabBarBuilder::build()
{
    const std::shared_ptr<TabBarManager> tabManager = m_appContext.resolve<TabBarManager>();
    // owned here until the view takes them; freed with a view that cannot be made
    std::vector<std::unique_ptr<QQuickItem>> screens;
    for (TabScreenBuilderProtocol *builder : {&m_mapBuilder, &m_statisticsBuilder, &m_profileBuilder, &m_settingsBuilder})
        screens.emplace_back(builder->build());
    QVariantList screenList;
    for (const auto &screen : screens)
        screenList.append(QVariant::fromValue<QObject *>(screen.get()));
    QVariantList items;
    for (const Tab tab : allTabs()) {
        items.append(QVariantMap{{QStringLiteral("tab"), int(tab)},
                                 {QStringLiteral("title"), tabTitle(tab)},
                                 {QStringLiteral("icon"), Symbols::url(tabIconName(tab))},
                                 {QStringLiteral("name"), tabIconName(tab)}});
    }
    QQuickItem *view = m_loader.load(QStringLiteral("tabbar/TabBarView.qml"), nullptr,
                                     std::make_unique<TabBarRouter>(TabBarRouterEvents{}),
                                     ViewProperties()
                                         .with(QStringLiteral("tabManager"), tabManager.get())
                                         .with(QStringLiteral("items"), items)
                                         .with(QStringLiteral("screens"), screenList));
    if (!view)
        return nullptr;
    for (auto &screen : screens) {
        if (screen)
            screen.release()->setParent(view);
    }
    return view;
}
