#include "app/shell/RootBuilder.h"

#include <QQuickItem>
#include <utility>

#include "app/shell/RootRouter.h"
#include "app/shell/RootViewModel.h"
#include "app/shell/ViewLoader.h"

RootBuilder::RootBuilder(QQmlEngine &engine, TabBarBuilder tabBarBuilder)
    : m_engine(engine)
    , m_tabBarBuilder(std::move(tabBarBuilder))
{
}

QQuickItem *RootBuilder::build()
{
    const RootRouterEvents events;
    auto *viewModel = new RootViewModel(RootViewModel::Output{}, events);
    auto *router = new RootRouter(events, std::make_unique<TabBarBuilder>(m_tabBarBuilder));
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
