#include "app/scenes/support/ContactUsResultViewModel.h"

#include <QTimer>

#include "app/window/TabBarManager.h"
#include "router/navigation/RouterEnvironment.h"

ContactUsResultViewModel::ContactUsResultViewModel(ContactUsResultRouterEvents router, ContactUsFlowType flowType,
                                                   TabBarManager &tabManager, QObject *parent)
    : QObject(parent)
    , m_output{flowType}
    , m_router(std::move(router))
    , m_tabManager(tabManager)
{
}

void ContactUsResultViewModel::setNavigationController(IOSNavigationController *navigationController)
{
    m_navigationController = navigationController;
}

void ContactUsResultViewModel::followNavigationOf(QQuickItem *screen)
{
    setNavigationController(RouterEnvironment::navigationControllerFor(screen));
}

void ContactUsResultViewModel::handleFinishButtonDidTap()
{
    m_tabManager.setCurrentTab(m_output.flowType == ContactUsFlowType::deleteMyAccount ? Tab::map : Tab::settings);
    // The tab keeps its views: without this the back-less result would greet the next visit.
    // Popped on the next turn, as the pressed button belongs to a view the pop frees.
    if (m_navigationController)
        QTimer::singleShot(0, m_navigationController.data(), &IOSNavigationController::popToRoot);
}
