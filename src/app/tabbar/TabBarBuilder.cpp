#include "app/tabbar/TabBarBuilder.h"

#include <QQuickItem>

#include "app/shell/ViewLoader.h"
#include "app/tabbar/TabBarIcons.h"
#include "app/tabbar/TabBarManager.h"
#include "app/tabbar/TabBarRouter.h"
#include "app/tabbar/TabScreenBuilderProtocol.h"
#include "core/container/AppContext.h"

TabBarBuilder::TabBarBuilder(AppContext &appContext, QQmlEngine &engine, TabScreenBuilderProtocol &mapBuilder,
                             TabScreenBuilderProtocol &statisticsBuilder, TabScreenBuilderProtocol &profileBuilder,
                             TabScreenBuilderProtocol &settingsBuilder)
    : m_appContext(appContext)
    , m_engine(engine)
    , m_mapBuilder(mapBuilder)
    , m_statisticsBuilder(statisticsBuilder)
    , m_profileBuilder(profileBuilder)
    , m_settingsBuilder(settingsBuilder)
{
}

QQuickItem *TabBarBuilder::build()
{
    const TabBarRouterEvents events;
    const QList<QQuickItem *> screens{m_mapBuilder.build(), m_statisticsBuilder.build(), m_profileBuilder.build(),
                                      m_settingsBuilder.build()};
    QVariantList screenList;
    for (QQuickItem *screen : screens)
        screenList.append(QVariant::fromValue<QObject *>(screen));
    QVariantList items;
    for (const Tab tab : allTabs()) {
        items.append(QVariantMap{{QStringLiteral("tab"), int(tab)},
                                 {QStringLiteral("title"), tabTitle(tab)},
                                 {QStringLiteral("icon"), tabIconUrl(tab)},
                                 {QStringLiteral("name"), tabIconName(tab)}});
    }
    QQuickItem *view = loadView(m_engine, QStringLiteral("tabbar/TabBarView.qml"),
                                {{QStringLiteral("tabManager"),
                                  QVariant::fromValue(m_appContext.resolve<TabBarManager>().get())},
                                 {QStringLiteral("router"),
                                  QVariant::fromValue<RouterModifierProtocol *>(new TabBarRouter(events))},
                                 {QStringLiteral("items"), items},
                                 {QStringLiteral("screens"), screenList}});
    for (QQuickItem *screen : screens) {
        if (screen && view)
            screen->setParent(view);
        else
            delete screen;
    }
    return view;
}
