#include "shell/RootBuilder.h"

#include <QQuickItem>

#include "shell/RootRouter.h"
#include "shell/RootViewModel.h"
#include "shell/ViewLoader.h"

RootBuilder::RootBuilder(AppContext &appContext, QQmlEngine &engine, TabScreenBuilderProtocol &mapBuilder,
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

QQuickItem *RootBuilder::build()
{
    const RootRouterEvents events;
    auto *viewModel = new RootViewModel(RootViewModel::Output{}, events);
    auto tabBarBuilder = std::make_unique<TabBarBuilder>(m_appContext, m_engine, m_mapBuilder, m_statisticsBuilder,
                                                         m_profileBuilder, m_settingsBuilder);
    auto *router = new RootRouter(events, std::move(tabBarBuilder));
    QQuickItem *view = loadView(m_engine, QStringLiteral("shell/RootView.qml"),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
                                 {QStringLiteral("router"), QVariant::fromValue<RouterModifierProtocol *>(router)}});
    if (!view) {
        delete viewModel;
        delete router;
        return nullptr;
    }
    viewModel->setParent(view);
    return view;
}
