/*
 * Backs the contact-us hub. It lists the flows, dropping the account deletion while the auth
 * service reports no sign-in, turns each flow into a row map for the view, and routes a tapped row
 * to its flow's first screen. A single-shot timer from the injected clock keeps isNavigating set
 * for a short guard after each accepted tap, and auth changes re-announce the rows.
 */
#include "app/scenes/support/ContactUsViewModel.h"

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
    // The deletion and any value outside the enum map to the deletion screen.
    return ContactUsRouterScreenType::deleteMyAccount;
}

// The look of a flow's row: its symbol and the palette's roles of its icon background and tint.
struct ContactUsFlowIcon
{
    QString symbol;
    QString background;
    QString tint;
};

ContactUsFlowIcon contactUsFlowIcon(ContactUsFlowType flow)
{
    switch (flow) {
    case ContactUsFlowType::reportProblem:
        return {QStringLiteral("bubble.left.and.exclamationmark.bubble.right"), QStringLiteral("reportProblemTile"),
                QStringLiteral("reportProblemSymbol")};
    case ContactUsFlowType::suggestNewFeature:
        return {QStringLiteral("plus.bubble"), QStringLiteral("suggestFeatureTile"), QStringLiteral("suggestFeatureSymbol")};
    case ContactUsFlowType::deleteMyAccount:
        break;
    }
    // Reached by the deletion and by any value outside the enum.
    return {QStringLiteral("xmark.icloud"), QStringLiteral("deleteAccountTile"), QStringLiteral("deleteAccountSymbol")};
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
    // The guard's end is the only place isNavigating goes back to false.
    connect(m_guard.get(), &ClockTimer::timeout, this, [this] {
        m_output.isNavigating = false;
        emit outputChanged();
    });
    // Signing in and out changes which flows are displayed, so the view reloads its rows.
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
                                {QStringLiteral("iconBackground"), icon.background},
                                {QStringLiteral("iconTint"), icon.tint}});
    }
    return rows;
}

void ContactUsViewModel::handleFlowButtonDidTap(int flow)
{
    // Drops ints that name no flow, such as 3 or -1, before they are cast into a flow.
    if (allContactUsFlowTypes().contains(ContactUsFlowType(flow)))
        handleFlowButtonDidTap(ContactUsFlowType(flow));
}

void ContactUsViewModel::handleFlowButtonDidTap(ContactUsFlowType flow)
{
    // A tap during the guard is dropped. With the 450 ms guard, a second tap 200 ms after the
    // first pushes nothing, and the flag clears at about 450 ms.
    if (m_output.isNavigating)
        return;
    m_output.isNavigating = true;
    emit outputChanged();
    m_router.routeTo(screenOf(flow));
    // Started after routeTo, so the interval counts from the push request.
    m_guard->start(navigationGuard);
}
