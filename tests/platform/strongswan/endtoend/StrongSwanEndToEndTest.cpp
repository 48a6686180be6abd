/*
 * Drives a real client charon through the StrongSwanSystemVPN backend against a responder charon
 * from CharonPair, checking status changes, traffic through the tunnel, trust decisions, error
 * codes and what stays in charon afterwards. The fixture starts the pair, stores the password in
 * an in-memory secret store and records each announced status with its time since the test began.
 * Tests call makeVpn(), then saveProfile(), then wait for a settled status. Helpers query the
 * client charon directly over its VICI socket for connections, secrets, SAs and certificates.
 * Parameterised suites vary the responder's issuer, the pinned CA file and the desktop store.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

#include "CharonPair.h"
#include "foundation/clock/Clock.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "platform/vici/ViciClient.h"
#include "TcpEcho.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/platform/systemvpn/ClientProfile.h"
#include "tests/support/Harness.h"

namespace {

const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("c0rrect-h0rse");
// where the responder's pool hands out addresses
const QPair<QHostAddress, int> kPool = QHostAddress::parseSubnet(QStringLiteral("10.66.0.0/28"));
const QString kElsewhereCa = QStringLiteral(VARNHOLD_TEST_CA_DIR "/elsewhere-ca.pem");

QByteArray derOf(const QString &pemFile)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemFile);
    // A file without a certificate gives an empty DER, which then matches no certificate charon
    // lists.
    return certificates.isEmpty() ? QByteArray() : certificates.first().toDer();
}

struct Change
{
    NEVPNStatus status;
    qint64 at;  // ms since the test began
};

// Two charon instances in two namespaces; the client's is driven through our backend, as the
// application drives the system's.
class StrongSwanEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // Started first, so every Change.at counts from set-up.
        clock.start();
        pair = std::make_unique<CharonPair>(kUser, kPassword, responderIssuer);
        // Skips before asserting readiness, so machines that cannot make namespaces report a skip,
        // not a failure.
        if (!pair->skipReason().isEmpty())
            GTEST_SKIP() << "no real IKEv2 tunnel on this machine: " << pair->skipReason().toStdString();
        ASSERT_TRUE(pair->isReady()) << pair->error().toStdString();
        ASSERT_TRUE(awaitOutcome(secrets.write(kService, kAccount, kPassword.toUtf8())).ok());
        // The profile names this reference instead of the password; it stays empty if the store
        // gave none.
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());
    }

    void TearDown() override
    {
        // Logs are read from the script, so this is only tried while the pair is up.
        if (HasFailure() && pair && pair->isReady())
            std::cerr << pair->logs().toStdString() << std::endl;
        // The backend goes first, while the client charon it talks to still exists; the pair's end
        // removes that charon.
        vpn.reset();
        pair.reset();
    }

    void makeVpn(const std::function<void(StrongSwanSystemVPN::Options &)> &adjust = {})
    {
        // A fresh temporary folder per test, so no profile state carries over between tests.
        options = pair->clientOptions(dir.filePath(QStringLiteral("vpn/profile.json")));
        if (adjust)
            adjust(options);
        vpn = std::make_unique<StrongSwanSystemVPN>(options, monitor, secrets, Clock::system());
        // Using the backend as the context object drops this connection when the backend is
        // destroyed.
        QObject::connect(vpn.get(), &SystemVPNManagerProtocol::statusDidChange, vpn.get(),
                         [this](NEVPNStatus status) { changes.append({status, clock.elapsed()}); });
        ASSERT_TRUE(waitUntil([&] { return vpn->isSynchronised(); }));
    }

    void saveProfile(bool onDemand = false)
    {
        // remoteIdentifier must be the name in the responder's certificate.
        vpn->profile() = clientProfile({.serverAddress = pair->responderAddress(),
                                        .remoteIdentifier = CharonPair::serverName(),
                                        .username = kUser,
                                        .passwordReference = reference,
                                        .onDemand = onDemand});
        ASSERT_TRUE(awaitOutcome(vpn->saveToPreferences()).ok());
    }

    std::chrono::milliseconds startTimeout() const { return options.startTimeout; }

    // What charon lists of ours: our connection and secret. (The CAs our connection names stay in
    // charon's credentials: nothing unloads them short of clearing all.)
    QStringList ourLeftovers()
    {
        ViciClient charon(pair->clientSocket(), {}, {});
        QStringList found;
        const auto conns = awaitOutcome(charon.list("list-conns", "list-conn"));
        const auto shared = awaitOutcome(charon.command("get-shared", {}));
        if (!conns.ok() || !shared.ok())
            return {QStringLiteral("(charon could not be asked)")};
        for (const ViciMessage &conn : *conns.value) {
            // A connection counts as ours when its listing holds a "varnhold" entry, and the
            // secret when its key is "varnhold-eap".
            if (conn.has("varnhold"))
                found.append(QStringLiteral("connection"));
        }
        if (shared.value->list("keys").contains("varnhold-eap"))
            found.append(QStringLiteral("secret"));
        return found;
    }

    // The desktop's store as installed, with `extra` certificates placed there.
    QString desktopStore(const QStringList &extra)
    {
        const QString store = dir.filePath(QStringLiteral("ca-certificates.crt"));
        QFile bundle(store);
        EXPECT_TRUE(bundle.open(QIODevice::WriteOnly));
        // A default Options() supplies the installed store's path; its contents come first, then
        // each extra file, each followed by a newline so PEM blocks do not run together. Files
        // that cannot be opened are left out.
        for (const QString &part : QStringList{StrongSwanSystemVPN::Options().desktopCaStore} + extra) {
            QFile file(part);
            if (file.open(QIODevice::ReadOnly))
                bundle.write(file.readAll() + '\n');
        }
        return store;
    }

    // Makes charon trust the CA in `pemFile` as another, unrelated connection of the shared charon would.
    bool trustForAnotherConnection(const QString &pemFile)
    {
        ViciClient charon(pair->clientSocket(), {}, {});
        // Loads the certificate as a CA straight through VICI, bypassing our backend, so only the
        // backend's own pinning can refuse the responder.
        return awaitOutcome(charon.command("load-cert", ViciMessage().add("type", "X509").add("flag", "CA")
                                                            .add("data", derOf(pemFile)))).ok();
    }

    // Whether an attempt started now comes up, and whatever it brought into charon leaves with the stop.
    bool connectsAndCleansUp()
    {
        vpn->startVPNTunnel();
        // Two seconds beyond the start timeout leaves room for the backend's own deadline to end a
        // stuck attempt first.
        EXPECT_TRUE(waitUntil([&] { return vpn->status() != NEVPNStatus::connecting; }, startTimeout() + 2s))
            << "never an endless connecting";
        const bool connected = vpn->status() == NEVPNStatus::connected;
        // Only a connected tunnel is stopped; a failed attempt should already be heading to
        // disconnected.
        if (connected)
            vpn->stopVPNTunnel();
        EXPECT_TRUE(settlesAt(NEVPNStatus::disconnected, 5s));
        // Removal from charon can trail the status, so this polls for up to five seconds.
        EXPECT_TRUE(waitUntil([&] { return ourLeftovers().isEmpty(); }, 5s)) << ourLeftovers().join(u',').toStdString();
        return connected;
    }

    // The status reads `status` and that was the last one announced.
    bool settlesAt(NEVPNStatus status, std::chrono::milliseconds timeout)
    {
        // Needs both the current status and the last announcement to match, so a status that was
        // never announced does not count.
        return waitUntil([&] { return vpn->status() == status && !changes.isEmpty() && changes.last().status == status; },
                         timeout);
    }

    std::optional<TcpEcho::RoundTrip> echoThroughTunnel(const TcpEcho &echo, std::chrono::milliseconds timeout)
    {
        QByteArray payload(96 * 1024, Qt::Uninitialized);
        // The bytes vary along the payload: byte 1 is 31, byte 9 is 279 mod 251 = 28.
        for (qsizetype i = 0; i < payload.size(); ++i)
            payload[i] = char(i * 31 % 251);
        return echo.roundTrip(pair->clientNamespace(), payload, timeout);
    }

    // A subclass constructor may change this before SetUp builds the pair with it.
    CharonPair::Issuer responderIssuer = CharonPair::Issuer::testCa;
    QElapsedTimer clock;
    QTemporaryDir dir;
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    QString reference;
    std::unique_ptr<CharonPair> pair;
    StrongSwanSystemVPN::Options options;
    std::unique_ptr<StrongSwanSystemVPN> vpn;
    QList<Change> changes;
};

} // namespace

TEST_F(StrongSwanEndToEnd, ConnectsCarriesTcpThroughTheTunnelAndTearsItDown)
{
    makeVpn();
    saveProfile();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, 2s));
    const TcpEcho echo(pair->responderNamespace(), QHostAddress(pair->responderInnerAddress()));
    ASSERT_TRUE(echo.isListening());
    // Shows that the inner address cannot be reached before the tunnel, so the later success
    // proves the tunnel carried it.
    EXPECT_FALSE(echoThroughTunnel(echo, 1s)) << "no way to the inner address without the tunnel";

    vpn->startVPNTunnel();
    // The status moves to connecting at once, before any reply from charon.
    EXPECT_EQ(vpn->status(), NEVPNStatus::connecting);
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected, startTimeout()));
    ASSERT_TRUE(vpn->connectedDate());
    // connectedDate must lie within two seconds of now.
    EXPECT_LE(qAbs(vpn->connectedDate()->secsTo(QDateTime::currentDateTimeUtc())), 2);

    const auto trip = echoThroughTunnel(echo, 5s);
    ASSERT_TRUE(trip) << "the echo passes through the tunnel";
    EXPECT_TRUE(trip->localAddress.isInSubnet(kPool)) << "from the virtual address the responder assigned, not "
                                                      << trip->localAddress.toString().toStdString();

    vpn->stopVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, 5s));
    EXPECT_FALSE(vpn->connectedDate());
    EXPECT_FALSE(echoThroughTunnel(echo, 1s)) << "the tunnel is gone";

    // Asks charon itself, not the backend, whether any SA of ours survived the stop.
    ViciClient charon(pair->clientSocket(), {}, {});
    const auto sas = awaitOutcome(charon.listSas());
    ASSERT_TRUE(sas.ok());
    EXPECT_TRUE(sas.value->isEmpty()) << "charon keeps no SA of ours";
    EXPECT_TRUE(waitUntil([&] { return ourLeftovers().isEmpty(); }, 5s)) << ourLeftovers().join(u',').toStdString();
}

struct UntrustedResponderCase
{
    const char *name;
    CharonPair::Issuer responder;  // who signed the responder's certificate
    const char *othersCa;          // what charon trusts for another connection: that signer
    // An empty string selects the desktop store.
    const char *pinned;            // our CA file; none: the desktop's store, which holds the test CA
};
class StrongSwanUntrustedResponder : public StrongSwanEndToEnd,
                                     public testing::WithParamInterface<UntrustedResponderCase>
{
protected:
    // Set in the constructor because SetUp reads responderIssuer to build the pair.
    StrongSwanUntrustedResponder() { responderIssuer = GetParam().responder; }
};

TEST_P(StrongSwanUntrustedResponder, IsRefusedBeforeAnyPasswordThoughCharonTrustsItsCaForAnotherConnection)
{
    const auto &c = GetParam();
    // Charon now trusts the responder's signer by another route, so only the backend's pinning can
    // refuse it.
    ASSERT_TRUE(trustForAnotherConnection(QString::fromUtf8(c.othersCa)));
    makeVpn([&](auto &options) {
        options.caFiles.clear();
        // Checks the first character, so "" means the desktop store case.
        if (*c.pinned)
            options.caFiles = {QString::fromUtf8(c.pinned)};
        else
            options.desktopCaStore = desktopStore({CharonPair::caFile()});
    });
    saveProfile();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, 2s));
    EXPECT_FALSE(connectsAndCleansUp()) << "only the pinned certificates count, not their names";
    // Zero answers shows the client stopped before sending any EAP-MSCHAPv2 reply.
    EXPECT_EQ(pair->eapAnswersReceived(), 0) << "nothing a password can be cracked from went to it";
    ASSERT_TRUE(vpn->lastDisconnectError());
    EXPECT_EQ(vpn->lastDisconnectError()->code(), SystemVPNError::Code::serverNotTrusted);
    EXPECT_EQ(vpn->lastDisconnectError()->localizedDescription(),
              QStringLiteral("The VPN server's certificate is not trusted"));

    ViciClient charon(pair->clientSocket(), {}, {});
    const auto certs = awaitOutcome(charon.list("list-certs", "list-cert"));
    ASSERT_TRUE(certs.ok());
    // The other connection's CA must still be loaded after our cleanup.
    const bool kept = std::any_of(certs.value->begin(), certs.value->end(), [&](const ViciMessage &cert) {
        return cert.value("data") == derOf(QString::fromUtf8(c.othersCa));
    });
    EXPECT_TRUE(kept) << "the other connection's CA is left alone";
}

// anotherCa: the responder chains to the test CA, but we pin elsewhere-ca. The other two: a rogue
// CA with the test CA's name signed the responder, against the pinned test CA file or a store
// holding it.
INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanUntrustedResponder, testing::Values(
    UntrustedResponderCase{"anotherCa", CharonPair::Issuer::testCa, VARNHOLD_TEST_CA_DIR "/ca.pem",
                           VARNHOLD_TEST_CA_DIR "/elsewhere-ca.pem"},
    UntrustedResponderCase{"caOfThePinnedFilesName", CharonPair::Issuer::sameNameCa,
                           VARNHOLD_TEST_CA_DIR "/samename/ca.pem", VARNHOLD_TEST_CA_DIR "/ca.pem"},
    UntrustedResponderCase{"caOfAStoreRootsName", CharonPair::Issuer::sameNameCa,
                           VARNHOLD_TEST_CA_DIR "/samename/ca.pem", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct DesktopStoreCase
{
    const char *name;
    bool holdsServersCa;
};
class StrongSwanDesktopStore : public StrongSwanEndToEnd, public testing::WithParamInterface<DesktopStoreCase> {};

TEST_P(StrongSwanDesktopStore, WithoutACaFileTheServerMustChainToTheDesktopsStore)
{
    // The store always holds the unrelated CA; only the first case adds the server's CA.
    const QString store = desktopStore(GetParam().holdsServersCa ? QStringList{kElsewhereCa, CharonPair::caFile()}
                                                                 : QStringList{kElsewhereCa});
    makeVpn([&](auto &options) {
        options.caFiles.clear();
        options.desktopCaStore = store;
    });
    saveProfile();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, 2s));
    // Connects exactly when the store holds the server's CA.
    EXPECT_EQ(connectsAndCleansUp(), GetParam().holdsServersCa);
}

INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanDesktopStore, testing::Values(
    DesktopStoreCase{"withTheServersCa", true},
    DesktopStoreCase{"withoutIt", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StrongSwanEndToEnd, AWrongPasswordEndsDisconnectedWithinTheDeadline)
{
    // The stored password no longer matches what the responder expects.
    secrets.setItem(kService, kAccount, "not-the-password");
    makeVpn();
    saveProfile();
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, 2s));

    const qint64 started = clock.elapsed();
    vpn->startVPNTunnel();
    // Waits for connecting to be announced first; otherwise the initial disconnected would settle
    // at once.
    ASSERT_TRUE(waitUntil([&] { return !changes.isEmpty() && changes.last().status == NEVPNStatus::connecting; }, 1s));
    ASSERT_TRUE(settlesAt(NEVPNStatus::disconnected, startTimeout() + 3s)) << "never an endless connecting";
    // With the default 5 s start timeout, the refusal must end the attempt under 5000 ms after the
    // start.
    EXPECT_LT(changes.last().at - started, startTimeout().count())
        << "the responder's refusal ends the attempt before its deadline";
    for (const Change &change : std::as_const(changes))
        EXPECT_NE(change.status, NEVPNStatus::connected);
    ASSERT_TRUE(vpn->lastDisconnectError());
    EXPECT_EQ(vpn->lastDisconnectError()->code(), SystemVPNError::Code::authenticationFailed);
    EXPECT_EQ(vpn->lastDisconnectError()->localizedDescription(),
              QStringLiteral("The VPN server refused the user name or password"));
    EXPECT_TRUE(waitUntil([&] { return ourLeftovers().isEmpty(); }, 5s)) << ourLeftovers().join(u',').toStdString();
}

TEST_F(StrongSwanEndToEnd, AKilledResponderIsPublishedDisconnectedWithinSecondsAndRetriesAreSpaced)
{
    makeVpn();
    saveProfile(/*onDemand*/ true);
    // On-demand brings the tunnel up without a call to startVPNTunnel().
    ASSERT_TRUE(settlesAt(NEVPNStatus::connected, startTimeout())) << "on-demand brings the tunnel up";

    const qint64 killed = clock.elapsed();
    ASSERT_TRUE(pair->killResponder());
    const auto dropped = [&] {
        for (const Change &change : std::as_const(changes)) {
            // The first disconnected announced at or after the kill.
            if (change.at >= killed && change.status == NEVPNStatus::disconnected)
                return std::optional<qint64>(change.at);
        }
        return std::optional<qint64>();
    };
    ASSERT_TRUE(waitUntil([&] { return dropped().has_value(); }, 8s)) << "dead-peer detection ends the tunnel";
    // Dead-peer detection runs every second with the client's options; 6000 ms bounds the drop.
    EXPECT_LT(*dropped() - killed, 6000) << "within seconds";

    // on-demand tries again, spaced, and every attempt ends: the first two attempts after the drop
    struct Attempt
    {
        qint64 began;
        std::optional<qint64> ended;
    };
    const auto attempts = [&] {
        QList<Attempt> found;
        for (qsizetype i = 0; i < changes.size(); ++i) {
            if (changes[i].at >= *dropped() && changes[i].status == NEVPNStatus::connecting)
                found.append({changes[i].at, i + 1 < changes.size() ? std::optional(changes[i + 1].at) : std::nullopt});
        }
        return found;
    };
    // 5 s start timeout plus 1 s gives 6 s per attempt with the default options.
    const auto attemptDeadline = startTimeout() + 1s;
    // Allows two whole attempts and the first retry: 6 s + 6 s + 0.5 s = 12.5 s with the default
    // options.
    ASSERT_TRUE(waitUntil([&] { return attempts().size() >= 2 && attempts()[1].ended; },
                          2 * attemptDeadline + options.firstRetry))
        << "on-demand keeps trying and its attempts end";
    const QList<Attempt> tried = attempts();
    for (const Attempt &attempt : tried) {
        if (attempt.ended) {
            EXPECT_LE(*attempt.ended - attempt.began, attemptDeadline.count()) << "an attempt at a dead responder ends";
        }
    }
    // With firstRetry at 500 ms, the second attempt must begin at least 450 ms after the first
    // ended; the 50 ms covers timer jitter.
    EXPECT_GE(tried[1].began - *tried[0].ended, options.firstRetry.count() - 50) << "but not back to back";
    EXPECT_NE(vpn->status(), NEVPNStatus::connected);
}
