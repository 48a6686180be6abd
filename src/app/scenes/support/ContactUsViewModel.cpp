#include "app/scenes/support/ContactUsViewModel.h"

#include <QColor>

#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"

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

// The look of a flow's row: its symbol and the icon colours of each appearance.
struct ContactUsFlowIcon
{
    QString symbol;
    QColor lightBackground;
    QColor darkBackground;
    QColor lightTint;
    QColor darkTint;
};

ContactUsFlowIcon contactUsFlowIcon(ContactUsFlowType flow)
{
    switch (flow) {
    case ContactUsFlowType::reportProblem:
        return {QStringLiteral("bubble.left.and.exclamationmark.bubble.right"), QColor(0xEEF1FF), QColor(0x5B63A6),
                QColor(0x6F7AE6), QColor(0xA5ADF6)};
    case ContactUsFlowType::suggestNewFeature:
        return {QStringLiteral("plus.bubble"), QColor(0xE6F6FB), QColor(0x3A7C94), QColor(0x4F8FA6),
                QColor(0x7BC8E4)};
    case ContactUsFlowType::deleteMyAccount:
        break;
    }
    return {QStringLiteral("xmark.icloud"), QColor(0xFBE9E9), QColor(0xA05A5A), QColor(0xD96C6C), QColor(0xFEA8A8)};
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

QVariantList ContactUsViewModel::rows() const
{
    QVariantList rows;
    for (const ContactUsFlowType flow : displayedFlows()) {
        const ContactUsFlowIcon icon = contactUsFlowIcon(flow);
        rows.append(QVariantMap{{QStringLiteral("flow"), int(flow)},
                                {QStringLiteral("title"), contactUsFlowTitle(flow)},
                                {QStringLiteral("symbol"), icon.symbol},
                                {QStringLiteral("lightBackground"), icon.lightBackground},
                                {QStringLiteral("darkBackground"), icon.darkBackground},
                                {QStringLiteral("lightTint"), icon.lightTint},
                                {QStringLiteral("darkTint"), icon.darkTint}});
    }
    return rows;
}

void ContactUsViewModel::handleFlowButtonDidTap(int flow)
{
    if (allContactUsFlowTypes().contains(ContactUsFlowType(flow)))
        handleFlowButtonDidTap(ContactUsFlowType(flow));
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
