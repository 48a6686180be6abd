#include "app/scenes/support/ContactUsViewModel.h"

#include "core/auth/AuthServiceProtocol.h"
#include "core/clock/Clock.h"

namespace {

ContactUsRouterScreenType screenOf(ContactUsFlowType flow)
{
    switch (flow) {
    case ContactUsFlowType::reportProblem:
        return ContactUsRouterScreenType::reportProblem;
    case ContactUsFlowType::suggestNewFeature:
        return ContactUsRouterScreenType::suggestNewFeature;
    case ContactUsFlowType::deleteMyAccount:
        break;
    }
    return ContactUsRouterScreenType::deleteMyAccount;
}

} // namespace

ContactUsViewModel::ContactUsViewModel(ContactUsRouterEvents router, std::shared_ptr<AuthServiceProtocol> authService,
                                       Clock &clock, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_authService(std::move(authService))
    , m_guard(clock.createTimer())
{
    m_guard->setSingleShot(true);
    connect(m_guard.get(), &ClockTimer::timeout, this, [this] {
        m_output.isNavigating = false;
        emit outputChanged();
    });
    connect(m_authService.get(), &AuthServiceProtocol::isAuthorizedChanged, this,
            &ContactUsViewModel::displayedFlowsChanged);
}

ContactUsViewModel::~ContactUsViewModel() = default;

QList<ContactUsFlowType> ContactUsViewModel::displayedFlows() const
{
    if (m_authService->isAuthorized())
        return m_output.flows;
    QList<ContactUsFlowType> flows = m_output.flows;
    flows.removeAll(ContactUsFlowType::deleteMyAccount);
    return flows;
}

void ContactUsViewModel::handleFlowButtonDidTap(ContactUsFlowType flow)
{
    if (m_output.isNavigating)
        return;
    m_output.isNavigating = true;
    emit outputChanged();
    m_router.routeTo(screenOf(flow));
    m_guard->start(navigationGuard);
}
