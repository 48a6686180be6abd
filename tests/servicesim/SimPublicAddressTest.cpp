/*
 * Tests what /v1/my-ip and /v1/state report as the public address. SetUp signs the local account
 * in through SimTokens to get a bearer token. It also points the simulator's tunnelStateFile knob
 * at a VPNProfileStore file in a temporary folder. recordTunnel writes that file, and serverOf
 * asks /v1/connect for a city's server. With no file, or with the tunnel down, the home address is
 * reported. With the tunnel up, the exit address of the city whose server the profile names is
 * reported. A publicIp knob overrides both.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/systemvpn/VPNProfileStore.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

// Reported while no tunnel is up.
const QString home = QStringLiteral("198.51.100.23");

// The public address the local service reports, as the internet would see it: the simulated
// system VPN's state file, as the client writes it, tells whether a tunnel is up and to which server.
class SimPublicAddressTest : public SimFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that `sim` exists before it is used.
        SimFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        SimTokens &issuer = SimTokens::of(*sim);
        // The exchange is expected to succeed here, and its result is dereferenced without a
        // check.
        accessToken = issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {})->accessToken;
        // The knob is set before any call, so every address lookup reads this file.
        sim->state().insert(SimKnobs::tunnelStateFile, tunnel.path());
    }

    // The "data" of an authorised call, or nothing when it failed.
    QJsonObject call(const QString &path, const QByteArray &method = "GET", const QJsonObject &body = {})
    {
        QNetworkRequest request(sim->gatewayUrl(0).resolved(QUrl(path)));
        request.setSslConfiguration(trustingTestCa());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Authorization", "Bearer " + accessToken.toLatin1());
        std::unique_ptr<QNetworkReply> reply(
            manager.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        waitUntil([&] { return reply->isFinished(); });
        // EXPECT lets the call carry on after a failure, returning an empty object whose values
        // read as empty strings.
        EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
        return QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
    }
    QString publicAddress() { return call(QStringLiteral("/v1/my-ip")).value(QStringLiteral("ip")).toString(); }
    // The server /v1/connect hands out for the city.
    QString serverOf(const QString &cityCode)
    {
        // With is_fastest false and no country, the city code alone picks the server.
        return call(QStringLiteral("/v1/connect"), "POST",
                    {{QStringLiteral("is_fastest"), false},
                     {QStringLiteral("city_code"), cityCode},
                     {QStringLiteral("country_code"), QString()}})
            .value(QStringLiteral("server_ip"))
            .toString();
    }
    // What the simulated system VPN records: a profile for `server`, its tunnel up or down.
    void recordTunnel(const QString &server, bool up)
    {
        NEVPNProtocolIKEv2 ikev2;
        ikev2.serverAddress = server;
        VPNProfile profile;
        profile.protocolConfiguration = ikev2;
        // A time marks the tunnel as up; nullopt records the same profile with its tunnel down.
        ASSERT_TRUE(tunnel.write({profile, up ? std::optional(QDateTime::currentDateTimeUtc()) : std::nullopt}));
    }

    QTemporaryDir folder;
    // Declared after `folder`, so the folder exists before its path is taken here.
    VPNProfileStore tunnel{folder.filePath(QStringLiteral("simulated.json"))};
    QString accessToken;
    QNetworkAccessManager manager;
};

} // namespace

TEST_F(SimPublicAddressTest, IsTheHomeAddressWhileNoTunnelIsUp)
{
    EXPECT_EQ(publicAddress(), home) << "no state file yet";
    recordTunnel(serverOf(QStringLiteral("fra")), false);
    EXPECT_EQ(publicAddress(), home) << "a profile whose tunnel is down";
}

TEST_F(SimPublicAddressTest, IsTheExitAddressOfTheLocationWhoseServerTheTunnelLeadsTo)
{
    recordTunnel(serverOf(QStringLiteral("fra")), true);
    const QString frankfurt = publicAddress();
    recordTunnel(serverOf(QStringLiteral("lis")), true);
    const QString lisbon = publicAddress();
    EXPECT_EQ(frankfurt, QStringLiteral("203.0.113.14"));
    EXPECT_EQ(lisbon, QStringLiteral("203.0.113.33"));
    // /v1/state reports the same address as /v1/my-ip for the current tunnel.
    EXPECT_EQ(call(QStringLiteral("/v1/state")).value(QStringLiteral("ip")).toString(), lisbon);

    recordTunnel(serverOf(QStringLiteral("lis")), false);
    EXPECT_EQ(publicAddress(), home);
}

TEST_F(SimPublicAddressTest, ATestsFixedAddressHoldsWhateverTheTunnel)
{
    // The publicIp knob wins even though the tunnel is up.
    sim->state().insert(SimKnobs::publicIp, QStringLiteral("192.0.2.200"));
    recordTunnel(serverOf(QStringLiteral("fra")), true);
    EXPECT_EQ(publicAddress(), QStringLiteral("192.0.2.200"));
}
