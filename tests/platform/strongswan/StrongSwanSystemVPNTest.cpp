#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/clock/Clock.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/strongswan/StrongSwanProfile.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/platform/systemvpn/ClientProfile.h"
#include "tests/platform/vici/ForeignUser.h"
#include "tests/platform/vici/ScriptedViciPeer.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

namespace {

const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
const QString kCaFile = QStringLiteral(VARNHOLD_TEST_CA_DIR "/ca.pem");

QByteArray derOf(const QString &pemFile)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemFile);
    return certificates.isEmpty() ? QByteArray() : certificates.first().toDer();
}

// A control-log line as charon streams it.
ViciMessage logLine(const char *text)
{
    return ViciMessage().add("group", "IKE").add("level", "1").add("msg", text);
}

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
        ASSERT_TRUE(awaitOutcome(secrets.write(kService, kAccount, "pa55word")).ok());
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());

        // charon as scripted: initiate brings the SA up (event first, then the answer), terminate ends it;
        // what is loaded into charon is kept as charon would list it
        peer.on("list-sas", [this](const ViciMessage &) {
            return ScriptedViciPeer::Reply{.listSa = charonHasSa ? QList<ViciMessage>{sa(5)} : QList<ViciMessage>{},
                                           .silent = listingHangs};
        });
        peer.on("initiate", [this](const ViciMessage &) {
            if (!initiateSucceeds)
                return ScriptedViciPeer::Reply{.answer = ViciMessage().add("success", "no").add("errmsg", initiateError),
                                               .log = initiateLog, .silent = initiateSilent};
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
        peer.on("load-conn", [this](const ViciMessage &request) {
            for (const auto &entry : request.entries())
                conns.insert(entry.name);
            return ScriptedViciPeer::Reply{};
        });
        peer.on("unload-conn", [this](const ViciMessage &request) {
            conns.remove(request.value("name"));
            return ScriptedViciPeer::Reply{};
        });
        peer.on("load-shared", [this](const ViciMessage &request) {
            shared.insert(request.value("id"));
            return ScriptedViciPeer::Reply{};
        });
        peer.on("unload-shared", [this](const ViciMessage &request) {
            shared.remove(request.value("id"));
            return ScriptedViciPeer::Reply{};
        });
    }

    // Whether charon holds anything of ours: a connection or a secret.
    bool charonHoldsOurs() const { return !conns.isEmpty() || !shared.isEmpty(); }

    // Our backend on the scripted charon, pinning the test CA unless `adjust` says otherwise.
    std::unique_ptr<StrongSwanSystemVPN> make(const std::function<void(StrongSwanSystemVPN::Options &)> &adjust = {})
    {
        StrongSwanSystemVPN::Options options{
            .socketPath = peer.path(),
            .stateFile = dir.filePath("vpn/profile.json"),
            .caFiles = {kCaFile},
            .startTimeout = 300ms,
            .commandTimeout = 300ms,
            .reconnectInterval = 30ms,
            .firstRetry = 50ms,
            .retryCeiling = 200ms,
        };
        if (adjust)
            adjust(options);
        auto made = std::make_unique<StrongSwanSystemVPN>(options, monitor, secrets, *onDemandClock);
        statuses.clear();
        QObject::connect(made.get(), &SystemVPNManagerProtocol::statusDidChange, made.get(),
                         [this](NEVPNStatus status) { statuses.append(status); });
        EXPECT_TRUE(waitUntil([&] { return made->isSynchronised(); }));
        return made;
    }

    VPNProfile profile(bool onDemand = false, bool excludeLocal = false) const
    {
        return clientProfile({.serverAddress = QStringLiteral("203.0.113.7"),
                              .remoteIdentifier = QStringLiteral("vpn.example.test"),
                              .username = QStringLiteral("alice"),
                              .passwordReference = reference,
                              .onDemand = onDemand,
                              .excludeLocalNetworks = excludeLocal});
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
    bool listingHangs = false;
    QByteArray initiateError = "failed";
    QList<ViciMessage> initiateLog;
    Clock *onDemandClock = &Clock::system();
    QSet<QByteArray> conns;
    QSet<QByteArray> shared;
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

    EXPECT_TRUE(peer.requests("load-cert").isEmpty() && peer.requests("load-authority").isEmpty())
        << "no CA loaded apart from the connection that names it";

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
    EXPECT_EQ(conn.section("remote").list("cacerts"), QList<QByteArray>{derOf(kCaFile)})
        << "the server's chain must end in this very certificate";
    EXPECT_FALSE(conn.section("remote").has("ca_id")) << "a name any CA can carry";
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

TEST_F(StrongSwanSystemVPNTest, StopTerminatesAndUnloadsEverythingTheStartLoaded)
{
    auto vpn = make();
    save(*vpn, profile());
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    EXPECT_EQ(conns, QSet<QByteArray>{"varnhold"});
    EXPECT_EQ(shared, QSet<QByteArray>{"varnhold-eap"});

    vpn->stopVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));
    EXPECT_FALSE(vpn->connectedDate());
    ASSERT_EQ(peer.requests("terminate").size(), 1);
    EXPECT_EQ(peer.requests("terminate")[0].value("ike"), "varnhold");
    EXPECT_FALSE(charonHasSa);
    EXPECT_TRUE(waitUntil([&] { return !charonHoldsOurs(); }));
}

struct FailedStartCase
{
    const char *name;
    bool refuse;
    bool silent;
    bool losePassword;
    const char *errmsg;  // charon's answer to a refused initiate
    const char *reason;  // the failure the attempt ends with; none when nothing tells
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
    initiateError = c.errmsg;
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
    const auto &reason = vpn->lastDisconnectError();
    EXPECT_EQ(reason ? reason->localizedDescription() : QString(), QString::fromUtf8(c.reason));
    EXPECT_TRUE(waitUntil([&] { return !charonHoldsOurs(); }));
}

INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanFailedStart, testing::Values(
    FailedStartCase{"refused", true, false, false, "failed", ""},
    FailedStartCase{"pastTheDeadline", true, false, false, "CHILD_SA 'varnhold' not established after 300ms",
                    "The VPN server did not answer in time"},
    FailedStartCase{"charonSilent", false, true, false, "", "The VPN server did not answer in time"},
    FailedStartCase{"passwordGone", false, false, true, "", "The VPN password is missing"}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char *name;
    QList<const char *> log;  // what charon streamed for the failed initiate
    const char *reason;       // the failure the attempt ends with; none when the log tells nothing
    bool final;               // not tried again with the same profile
};
class StrongSwanRefusal : public StrongSwanSystemVPNTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(StrongSwanRefusal, RefusedCredentialsAndServersAreFinalForTheProfileOtherFailuresAreRetried)
{
    const auto &c = GetParam();
    initiateSucceeds = false;
    for (const char *line : c.log)
        initiateLog.append(logLine(line));
    ManualClock clock;
    onDemandClock = &clock;
    auto vpn = make([](auto &options) {
        // on-demand's own pace: 1 s after a failure, doubling up to a minute
        options.firstRetry = StrongSwanSystemVPN::Options().firstRetry;
        options.retryCeiling = StrongSwanSystemVPN::Options().retryCeiling;
    });
    const auto attemptEnded = [&] { return vpn->status() != NEVPNStatus::connecting; };
    save(*vpn, profile(/*onDemand*/ true));
    clock.advance(0ms);
    ASSERT_TRUE(waitUntil([&] { return !peer.requests("initiate").isEmpty() && attemptEnded(); })) << "on-demand tries";
    ASSERT_EQ(vpn->status(), NEVPNStatus::disconnected);

    const auto &reason = vpn->lastDisconnectError();
    EXPECT_EQ(reason ? reason->localizedDescription() : QString(), QString::fromUtf8(c.reason));
    EXPECT_EQ(reason && reason->isFinalForProfile(), c.final);
    // a minute on on-demand's clock, every attempt run to its end; the network changing on the way
    for (int tenth = 1; tenth <= 600; ++tenth) {
        clock.advance(100ms);
        if (tenth == 300)
            monitor.setPath(FakePathMonitor::wifi());
        ASSERT_TRUE(waitUntil(attemptEnded));
    }
    const qsizetype attempts = peer.requests("initiate").size();
    if (c.final) {
        EXPECT_EQ(attempts, 1) << "the same profile is not tried again";
        // the next connect writes a new profile: on-demand may try that one
        save(*vpn, profile(/*onDemand*/ true));
        clock.advance(0ms);
        EXPECT_TRUE(waitUntil([&] { return peer.requests("initiate").size() == 2; }));
    } else {
        EXPECT_GE(attempts, 4) << "a failure that may pass is retried";
    }
    EXPECT_TRUE(waitUntil([&] { return attemptEnded() && !charonHoldsOurs(); }));
}

constexpr const char *kCredentialsRefused = "The VPN server refused the user name or password";
constexpr const char *kNotTrusted = "The VPN server's certificate is not trusted";
INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanRefusal, testing::Values(
    RefusalCase{"wrongPassword",
                {"EAP-MS-CHAPv2 failed with error ERROR_AUTHENTICATION_FAILURE: '(null)'", "EAP_MSCHAPV2 method failed",
                 "generating INFORMATIONAL request 4 [ N(AUTH_FAILED) ]"},
                kCredentialsRefused, true},
    RefusalCase{"eapFailure", {"received EAP_FAILURE, EAP authentication failed"}, kCredentialsRefused, true},
    RefusalCase{"authenticationFailedNotify", {"received AUTHENTICATION_FAILED notify error"}, kCredentialsRefused, true},
    RefusalCase{"caOfThePinnedName",
                {"constraint check failed: peer not authenticated by CA 'O=Varnhold Test, CN=Varnhold Test CA'",
                 "selected peer config 'varnhold' unacceptable: constraint checking failed",
                 "no alternative config found", "generating INFORMATIONAL request 2 [ N(AUTH_FAILED) ]"},
                kNotTrusted, true},
    RefusalCase{"noChainToAPinnedCa",
                {"no trusted ECDSA public key found for 'vpn.example.test'",
                 "generating INFORMATIONAL request 2 [ N(AUTH_FAILED) ]"},
                kNotTrusted, true},
    RefusalCase{"serverUnreachable", {"giving up after 2 retransmits", "establishing IKE_SA failed, peer not responding"},
                "The VPN server did not answer in time", false},
    RefusalCase{"unexplained", {"received NO_PROPOSAL_CHOSEN notify error"}, "", false}),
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
    EXPECT_EQ(peer.requests("load-conn").size(), 2) << "a new charon knows nothing of ours";
    EXPECT_GE(peer.registrations("child-updown"), 2);
}

TEST_F(StrongSwanSystemVPNTest, ASocketDropWhileAStartListsItsTunnelKeepsTheTunnel)
{
    auto vpn = make();
    save(*vpn, profile());
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));

    listingHangs = true;
    const qsizetype listings = peer.requests("list-sas").size();
    vpn->startVPNTunnel();
    ASSERT_TRUE(waitUntil([&] { return vpn->status() == NEVPNStatus::connected && peer.requests("list-sas").size() > listings; }))
        << "charon reported the tunnel up and the start asks for its SA";
    const qsizetype before = statuses.size();
    peer.stop();  // the listing fails with the socket
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::reasserting));
    listingHangs = false;
    peer.listen();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "the next listing finds the tunnel";
    EXPECT_EQ(statuses.mid(before), (QList<NEVPNStatus>{NEVPNStatus::reasserting, NEVPNStatus::connected}));
    EXPECT_TRUE(peer.requests("terminate").isEmpty()) << "a listing that failed is no proof the tunnel is gone";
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
    EXPECT_TRUE(waitUntil([&] { return !charonHoldsOurs(); }));
    pumpEvents(100ms);
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
}

TEST_F(StrongSwanSystemVPNTest, WithoutACaFileTheDesktopsStoreIsPinnedReadOnce)
{
    // a store of two certificates (the scripted charon takes any): the test CA and another
    const QString store = dir.filePath("ca-certificates.crt");
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &ca : {kCaFile, QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.pem")}) {
        QFile pem(ca);
        ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
        file.write(pem.readAll());
    }
    file.close();
    auto vpn = make([&](auto &options) {
        options.caFiles.clear();
        options.desktopCaStore = store;
    });
    save(*vpn, profile());
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    const auto pinned = [&](qsizetype start) {
        return peer.requests("load-conn")[start].section("varnhold").section("remote").list("cacerts");
    };
    ASSERT_EQ(pinned(0).size(), 2) << "any CA of the store will do";
    EXPECT_EQ(pinned(0)[0], derOf(kCaFile));

    vpn->stopVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));
    ASSERT_TRUE(QFile::remove(store));
    vpn->startVPNTunnel();
    EXPECT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "the store is read once per start of the client";
    EXPECT_EQ(pinned(1).size(), 2);
}

struct UnreadableTrustCase
{
    const char *name;
    bool desktopStore;
    const char *says;
};
class StrongSwanUnreadableTrust : public StrongSwanSystemVPNTest,
                                  public testing::WithParamInterface<UnreadableTrustCase> {};

TEST_P(StrongSwanUnreadableTrust, RefusesTheStartSayingWhichFile)
{
    const auto &c = GetParam();
    const QString missing = dir.filePath("nowhere.pem");
    auto vpn = make([&](auto &options) {
        options.caFiles = c.desktopStore ? QStringList() : QStringList{missing};
        options.desktopCaStore = missing;
    });
    save(*vpn, profile());
    try {
        vpn->startVPNTunnel();
        ADD_FAILURE() << "the start was not refused";
    } catch (const SystemVPNError &error) {
        EXPECT_TRUE(error.localizedDescription().startsWith(QString::fromUtf8(c.says))) << error.what();
        EXPECT_TRUE(error.localizedDescription().contains(missing));
    }
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    EXPECT_TRUE(peer.requests("initiate").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanUnreadableTrust, testing::Values(
    UnreadableTrustCase{"caFile", false, "The CA file"},
    UnreadableTrustCase{"desktopStore", true, "The desktop's CA store"}),
    [](const auto &info) { return std::string(info.param.name); });

struct UnreachableCharonCase
{
    const char *name;
    bool permission;  // the socket is there, for another user only
    const char *says;
};
class StrongSwanUnreachable : public StrongSwanSystemVPNTest,
                              public testing::WithParamInterface<UnreachableCharonCase> {};

TEST_P(StrongSwanUnreachable, AStartFailsAtOnceSayingWhatIsWrong)
{
    const auto &c = GetParam();
    {
        auto first = make();
        save(*first, profile());
    }
    if (!c.permission)
        peer.stop();
    // Time-outs long enough that waiting for one could not pass for an answer on a loaded machine.
    constexpr auto timeout = 5s;
    const qint64 atOnce = std::chrono::milliseconds(timeout).count() / 2;
    QElapsedTimer elapsed;
    elapsed.start();
    auto vpn = make([&](StrongSwanSystemVPN::Options &options) {
        options.startTimeout = timeout;
        options.commandTimeout = timeout;
    });
    EXPECT_LT(elapsed.elapsed(), atOnce) << "the first status check waits for no time-out";
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);

    std::optional<ForeignUser> foreign;
    if (c.permission)
        foreign.emplace(peer.path());
    elapsed.restart();
    try {
        vpn->startVPNTunnel();
        ADD_FAILURE() << "the start was not refused";
    } catch (const SystemVPNError &error) {
        EXPECT_EQ(error.code(), SystemVPNError::Code::serviceUnavailable);
        EXPECT_TRUE(error.localizedDescription().startsWith(QString::fromUtf8(c.says))) << error.what();
        EXPECT_TRUE(error.localizedDescription().contains(peer.path()));
    }
    EXPECT_LT(elapsed.elapsed(), atOnce);
    foreign.reset();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
}

INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanUnreachable, testing::Values(
    UnreachableCharonCase{"noService", false, "No IKEv2 service is running"},
    UnreachableCharonCase{"noPermission", true, "No permission to use the IKEv2 service"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StrongSwanSystemVPNTest, OnDemandBringsTheTunnelUpOnceCharonStarts)
{
    {
        auto first = make();
        save(*first, profile(/*onDemand*/ true));
        ASSERT_TRUE(settlesAt(*first, NEVPNStatus::connected));
        first->stopVPNTunnel();
        ASSERT_TRUE(settlesAt(*first, NEVPNStatus::disconnected));
    }
    peer.stop();
    ManualClock clock;
    onDemandClock = &clock;
    auto vpn = make([](auto &options) { options.firstRetry = 1s; });
    clock.advance(0ms);  // refused: nothing listens
    clock.advance(1s);   // refused again, a second later
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    EXPECT_TRUE(statuses.isEmpty()) << "a refused start never reads connecting";

    peer.listen();
    clock.advance(2s);
    EXPECT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "the next try finds charon";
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
