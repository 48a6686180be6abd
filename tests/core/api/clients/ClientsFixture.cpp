/*
 * Prepares each client test by starting the simulated service and signing its default account in.
 * The issued tokens are copied into both the interceptor and the fake keychain, so stamped headers
 * and repository reads agree. Sessions built afterwards trust the service's CA and share that one
 * interceptor.
 */
#include "ClientsFixture.h"

#include <QJsonDocument>
#include <QSslCertificate>

void ClientsFixture::SetUp()
{
    SimFixture::SetUp();
    SimTokens &issuer = SimTokens::of(*sim);
    tokens = *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});
    interceptor->accessToken = tokens.accessToken;
    interceptor->refreshToken = tokens.refreshToken;
    keychain.tokens = TokenDataModel{tokens.accessToken, tokens.refreshToken, {}, {}};
    // The current and default gateways both start on gateway 0, and tests move either one to check
    // routing.
    gateway.base = gatewayBase(0);
    gateway.defaultURL = gatewayBase(0);
}

std::unique_ptr<APISession> ClientsFixture::newSession() const
{
    SessionConfiguration configuration;
    configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
    return std::make_unique<APISession>(configuration, interceptor);
}

QString ClientsFixture::gatewayBase(int index) const
{
    return sim->gatewayUrl(index).toString();
}

SimRequest ClientsFixture::onlyRequest(const QString &path) const
{
    const auto received = sim->requests(path);
    EXPECT_EQ(received.size(), 1) << path.toStdString();
    return received.value(0);
}

QJsonObject ClientsFixture::bodyObject(const SimRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}
