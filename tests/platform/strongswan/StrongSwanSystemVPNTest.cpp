#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/strongswan/StrongSwanProfile.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/platform/vici/ScriptedViciPeer.h"
#include "tests/support/Harness.h"

namespace {

const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
const QByteArray kCa = "-----BEGIN CERTIFICATE-----\nTESTCA\n-----END CERTIFICATE-----\n";

// An SA of our connection as charon lists it, established `since` seconds ago.
ViciMessage sa(qint64 since = 0, const char *state = "ESTABLISHED")
{
    ViciMessage child;
    child.add("name", "varnhold").add("state", "INSTALLED");
    ViciMessage children;
    children.addSection("varnhold-1", child);
    ViciMessage ike;
    ike.add("state", state).add("established", QByteArray::number(since)).addSection("child-sas", children);
    ViciMessage message;
    message.addSection("varnhold", ike);
    return message;
}

class StrongSwanSystemVPNTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile ca(dir.filePath("ca.pem"));
        ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
        ca.write(kCa);
        ca.close();
        ASSERT_TRUE(awaitOutcome(secrets.write(kService, kAccount, "pa55word")).ok());
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());

        // charon as scripted: initiate brings the SA up (event first, then the answer), terminate ends it
        peer.on("list-sas", [this](const ViciMessage &) {
            return ScriptedViciPeer::Reply{.listSa = charonHasSa ? QList<ViciMessage>{sa(5)} : QList<ViciMessage>{}};
        });
        peer.on("initiate", [this](const ViciMessage &) {
            if (!initiateSucceeds)
                return ScriptedViciPeer::Reply{.answer = ViciMessage().add("success", "no").add("errmsg", "failed"),
                                               .silent = initiateSilent};
            charonHasSa = true;
            peer.raise("child-updown", ViciMessage(sa()).add("up", "yes"));
            return ScriptedViciPeer::Reply{};
        });
        peer.on("terminate", [this](const ViciMessage &) {
            const bool had = std::exchange(charonHasSa, false);
            if (had)
                peer.raise("ike-updown", sa());
            return ScriptedViciPeer::Reply{.answer = had ? ViciMessage().add("success", "yes")
                                                         : ViciMessage().add("success", "no").add("errmsg", "none")};
        });
    }

    std::unique_ptr<StrongSwanSystemVPN> make()
    {
        StrongSwanSystemVPN::Options options{
            .socketPath = peer.path(),
            .stateFile = dir.filePath("vpn/profile.json"),
            .caFiles = {dir.filePath("ca.pem")},
            .startTimeout = 300ms,
            .commandTimeout = 300ms,
            .reconnectInterval = 30ms,
            .firstRetry = 50ms,
            .retryCeiling = 200ms,
        };
        auto made = std::make_unique<StrongSwanSystemVPN>(options, monitor, secrets);
        statuses.clear();
        QObject::connect(made.get(), &SystemVPNManagerProtocol::statusDidChange, made.get(),
                         [this](NEVPNStatus status) { statuses.append(status); });
        EXPECT_TRUE(waitUntil([&] { return made->isSynchronised(); }));
        return made;
    }

    VPNProfile profile(bool onDemand = false, bool excludeLocal = false) const
    {
        NEVPNProtocolIKEv2 ikev2;
        ikev2.serverAddress = QStringLiteral("203.0.113.7");
        ikev2.remoteIdentifier = QStringLiteral("vpn.example.test");
        ikev2.localIdentifier = QStringLiteral("Varnhold");
        ikev2.username = QStringLiteral("alice");
        ikev2.passwordReference = reference.toUtf8();
        ikev2.useExtendedAuthentication = true;
        ikev2.excludeLocalNetworks = excludeLocal;
        return VPNProfile{.protocolConfiguration = ikev2,
                          .isEnabled = true,
                          .localizedDescription = QStringLiteral("Varnhold"),
                          .isOnDemandEnabled = onDemand,
                          .onDemandRules = QList<NEOnDemandRuleConnect>{{}}};
    }

    void save(StrongSwanSystemVPN &vpn, const VPNProfile &saving)
    {
        vpn.profile() = saving;
        ASSERT_TRUE(awaitOutcome(vpn.saveToPreferences()).ok());
    }

    bool settlesAt(StrongSwanSystemVPN &vpn, NEVPNStatus status, std::chrono::milliseconds timeout = 3s)
    {
        return waitUntil([&] { return vpn.status() == status && statuses.value(statuses.size() - 1) == status; },
                         timeout);
    }

    QTemporaryDir dir;
    ScriptedViciPeer peer{dir.filePath("charon.vici")};
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    QString reference;
    bool charonHasSa = false;
    bool initiateSucceeds = true;
    bool initiateSilent = false;
    QList<NEVPNStatus> statuses;
};

} // namespace

TEST_F(StrongSwanSystemVPNTest, StartLoadsOurConnectionAndFollowsCharonToConnected)
{
    auto vpn = make();
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid) << "no profile yet";
    save(*vpn, profile());
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));

    vpn->startVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::connecting);
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    EXPECT_TRUE(statuses.contains(NEVPNStatus::connecting));
    ASSERT_TRUE(vpn->connectedDate());
    EXPECT_LE(qAbs(vpn->connectedDate()->secsTo(QDateTime::currentDateTimeUtc())), 2);

    ASSERT_EQ(peer.requests("load-cert").size(), 1);
    EXPECT_EQ(peer.requests("load-cert")[0].value("flag"), "CA");
    EXPECT_EQ(peer.requests("load-cert")[0].value("data"), kCa);

    ASSERT_EQ(peer.requests("load-shared").size(), 1);
    const ViciMessage secret = peer.requests("load-shared")[0];
    EXPECT_EQ(secret.value("type"), "EAP");
    EXPECT_EQ(secret.value("data"), "pa55word");
    EXPECT_EQ(secret.list("owners"), QList<QByteArray>{"alice"});

    ASSERT_EQ(peer.requests("load-conn").size(), 1);
    const ViciMessage conn = peer.requests("load-conn")[0].section("varnhold");
    EXPECT_EQ(conn.list("remote_addrs"), QList<QByteArray>{"203.0.113.7"});
    EXPECT_EQ(conn.list("vips"), QList<QByteArray>{"0.0.0.0"});
    EXPECT_EQ(conn.value("dpd_delay"), "600s");
    EXPECT_EQ(conn.section("local").value("auth"), "eap-mschapv2");
    EXPECT_EQ(conn.section("local").value("id"), "Varnhold");
    EXPECT_EQ(conn.section("local").value("eap_id"), "alice");
    EXPECT_EQ(conn.section("remote").value("auth"), "pubkey");
    EXPECT_EQ(conn.section("remote").value("id"), "vpn.example.test");
    EXPECT_EQ(conn.section("remote").list("cacerts"), QList<QByteArray>{kCa});
    EXPECT_EQ(conn.section("children").section("varnhold").list("remote_ts"), QList<QByteArray>{"0.0.0.0/0"});

    ASSERT_EQ(peer.requests("initiate").size(), 1);
    EXPECT_EQ(peer.requests("initiate")[0].value("timeout"), "300");
    EXPECT_FALSE(peer.overlapped());

    // our profile file: owner-only, no password
    QFile file(dir.filePath("vpn/profile.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("pa55word"));
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(StrongSwanSystemVPNTest, StopTerminatesAndForgetsTheSecret)
{
    auto vpn = make();
    save(*vpn, profile());
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));

    vpn->stopVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));
    EXPECT_FALSE(vpn->connectedDate());
    ASSERT_EQ(peer.requests("terminate").size(), 1);
    EXPECT_EQ(peer.requests("terminate")[0].value("ike"), "varnhold");
    EXPECT_EQ(peer.requests("unload-shared").size(), 1);
    EXPECT_FALSE(charonHasSa);
}

struct FailedStartCase
{
    const char *name;
    bool refuse;
    bool silent;
    bool losePassword;
};
class StrongSwanFailedStart : public StrongSwanSystemVPNTest, public testing::WithParamInterface<FailedStartCase> {};

TEST_P(StrongSwanFailedStart, EndsDisconnectedAfterAForcedTerminateWithinTheDeadline)
{
    const auto &c = GetParam();
    auto vpn = make();
    save(*vpn, profile());
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));
    initiateSucceeds = !c.refuse && !c.silent;
    initiateSilent = c.silent;
    if (c.losePassword) {
        ASSERT_TRUE(awaitOutcome(secrets.remove(kService, kAccount)).ok());
    }

    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected, 2s)) << "never an endless connecting";
    EXPECT_EQ(statuses.value(statuses.size() - 2), NEVPNStatus::connecting);
    ASSERT_EQ(peer.requests("terminate").size(), 1);
    EXPECT_EQ(peer.requests("terminate")[0].value("force"), "yes");
    if (c.losePassword) {
        EXPECT_TRUE(peer.requests("initiate").isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanFailedStart, testing::Values(
    FailedStartCase{"refused", true, false, false},
    FailedStartCase{"noAnswer", false, true, false},
    FailedStartCase{"passwordGone", false, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StrongSwanSystemVPNTest, ATunnelThatDropsIsReportedAndOnDemandRetriesSpaced)
{
    auto vpn = make();
    save(*vpn, profile(/*onDemand*/ true));
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "on-demand brings it up";

    // the responder dies: charon reports the SA down, and every later attempt fails
    initiateSucceeds = false;
    charonHasSa = false;
    QElapsedTimer elapsed;
    elapsed.start();
    QList<qint64> attempts;  // when each began, in ms
    QObject::connect(vpn.get(), &SystemVPNManagerProtocol::statusDidChange, vpn.get(), [&](NEVPNStatus status) {
        if (status == NEVPNStatus::connecting)
            attempts.append(elapsed.elapsed());
    });
    peer.raise("ike-updown", sa());
    ASSERT_TRUE(waitUntil([&] { return attempts.size() >= 4; })) << "on-demand keeps trying";
    // after the first failure it waits 50 ms, then 100 ms, then 200 ms (the ceiling)
    EXPECT_GE(attempts[2] - attempts[1], 100) << "it backs off";
    EXPECT_GE(attempts[3] - attempts[2], 200) << "up to its ceiling";

    initiateSucceeds = true;
    EXPECT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
}

TEST_F(StrongSwanSystemVPNTest, ARestartedClientFindsTheTunnelUpWithItsEstablishmentDate)
{
    {
        auto first = make();
        save(*first, profile());
    }
    charonHasSa = true;  // listed as established 5 s ago
    auto vpn = make();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    ASSERT_TRUE(vpn->connectedDate());
    EXPECT_NEAR(vpn->connectedDate()->secsTo(QDateTime::currentDateTimeUtc()), 5, 1);
    EXPECT_TRUE(peer.requests("initiate").isEmpty());
}

TEST_F(StrongSwanSystemVPNTest, ACharonRestartIsFollowedAndTheConnectionReloaded)
{
    auto vpn = make();
    save(*vpn, profile(/*onDemand*/ true));
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));

    peer.stop();
    charonHasSa = false;
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::reasserting));
    peer.listen();
    ASSERT_TRUE(waitUntil([&] { return statuses.contains(NEVPNStatus::disconnected); }));
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "on-demand starts it again";
    EXPECT_EQ(peer.requests("load-conn").size(), 2);
    EXPECT_EQ(peer.requests("load-cert").size(), 2) << "a new charon has no CA loaded";
    EXPECT_GE(peer.registrations("child-updown"), 2);
}

TEST_F(StrongSwanSystemVPNTest, RemovingTheProfileEndsTheTunnelAtOnce)
{
    auto vpn = make();
    save(*vpn, profile());
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    ASSERT_TRUE(awaitOutcome(vpn->removeFromPreferences()).ok());
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
    EXPECT_TRUE(waitUntil([&] { return !charonHasSa; }));
    pumpEvents(100ms);
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
}

TEST(StrongSwanProfile, ExcludingLocalNetworksNarrowsTheRemoteSelectors)
{
    const QList<QByteArray> selectors = StrongSwanProfile::remoteTrafficSelectors(true);
    auto covered = [&](const char *address) {
        for (const QByteArray &selector : selectors) {
            if (QHostAddress(QString::fromLatin1(address)).isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(selector))))
                return true;
        }
        return false;
    };
    for (const char *local : {"10.0.0.1", "10.255.255.255", "192.168.1.20", "172.16.0.1", "172.31.255.254",
                              "169.254.10.1", "224.0.0.251", "239.255.255.250"})
        EXPECT_FALSE(covered(local)) << local;
    for (const char *remote : {"0.0.0.1", "8.8.8.8", "9.255.255.255", "11.0.0.0", "172.15.255.255", "172.32.0.0",
                               "192.167.255.255", "192.169.0.0", "203.0.113.7", "240.0.0.1", "255.255.255.255"})
        EXPECT_TRUE(covered(remote)) << remote;
    EXPECT_LE(selectors.size(), 40);  // CIDR blocks merged, not one per address range
    EXPECT_EQ(StrongSwanProfile::remoteTrafficSelectors(false), QList<QByteArray>{"0.0.0.0/0"});
}
