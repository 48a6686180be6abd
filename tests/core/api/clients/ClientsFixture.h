#pragma once

#include <QJsonObject>
#include <memory>

#include "BearerStampingInterceptor.h"
#include "core/api/session/APISession.h"
#include "FakeGatewayService.h"
#include "FakeKeyChainStorage.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimTokens.h"

// The local service with its default account signed in, and sessions that reach it through
// an interceptor stamping that account's tokens.
class ClientsFixture : public SimFixture
{
public:
    void SetUp() override;

    // A session trusting the test CA, with the fixture's interceptor.
    std::unique_ptr<APISession> newSession() const;
    QString gatewayBase(int index) const;
    // The one request the service received on `path`; fails the test when there is not exactly one.
    SimRequest onlyRequest(const QString &path) const;
    static QJsonObject bodyObject(const SimRequest &request);
    ServiceSim &service() { return *sim; }

    std::shared_ptr<BearerStampingInterceptor> interceptor = std::make_shared<BearerStampingInterceptor>();
    FakeGatewayService gateway;
    SimTokens::TokenSet tokens;
    // holds the signed-in account's tokens, for the repositories that read them
    FakeKeyChainStorage keychain;
};
