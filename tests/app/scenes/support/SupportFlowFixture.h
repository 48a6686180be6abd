/*
 * Shared setup for the support flow tests. A wiring fixture starts the container and resolves the
 * contact-us repository, a fake auth service supplies the user name, and RouterRecord collects
 * what the flows send through their router events. The path constants name the service endpoints
 * that tests count requests on and inject faults into.
 */
#pragma once

#include <QList>
#include <QVariant>
#include <memory>

#include "app/scenes/support/SupportRouterTypes.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/links/LinksService.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/doubles/FakeAuthService.h"

// What a flow sent to its router.
class RouterRecord
{
public:
    explicit RouterRecord(const ContactUsFlowRouterEvents &events)
    {
        // Both connections use m_receiver as context, so they are dropped when the record is
        // destroyed and the lambdas never run on a dead record; each payload is unpacked to its
        // screen or alert type.
        QObject::connect(events.channel(), &RouterEventChannel::screenSent, &m_receiver,
                         [this](const QVariant &screen) { screens.append(screen.value<ContactUsResultScreen>()); });
        QObject::connect(events.channel(), &RouterEventChannel::alertSent, &m_receiver,
                         [this](const QVariant &alert) { alerts.append(alert.value<ContactUsErrorAlert>()); });
    }
    // True once any screen or alert has arrived.
    bool any() const { return !screens.isEmpty() || !alerts.isEmpty(); }

    QList<ContactUsResultScreen> screens;
    QList<ContactUsErrorAlert> alerts;

private:
    QObject m_receiver;
};

// The flows on the real repository over the local service, with a user name set by the test.
class SupportFlowFixture : public WiringFixture
{
protected:
    void SetUp() override
    {
        WiringFixture::SetUp();
        startContainer();
        repository = resolve<ContactUsRepositoryProtocol>();
    }
    void TearDown() override
    {
        // The repository is released before the base teardown.
        repository.reset();
        WiringFixture::TearDown();
    }

    std::shared_ptr<ContactUsRepositoryProtocol> repository;
    std::shared_ptr<FakeAuthService> authService = std::make_shared<FakeAuthService>();
    std::shared_ptr<LinksService> linksService = std::make_shared<LinksService>();
    ContactUsFlowRouterEvents events;
    // Declared after events, which its constructor connects to, so these members must stay in this
    // order.
    RouterRecord record{events};

    static inline const QString reports = QStringLiteral("/v1/issue-reports");
    static inline const QString suggestions = QStringLiteral("/v1/feature-suggestions");
    static inline const QString deletion = QStringLiteral("/v1/account/delete-request");
    static inline const QString fallback = QStringLiteral("feedback@varnhold.com");
};
