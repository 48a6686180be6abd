// Times our connect (startVPNTunnel until the published connected state) against a bare client
// doing the same external steps over sockets it keeps open (load-shared, load-conn, initiate until
// child-updown), both against the same real charon pair. Run as root.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "CharonPair.h"
#include "FakePathMonitor.h"
#include "secretstore/InMemorySecretStore.h"
#include "strongswan/StrongSwanProfile.h"
#include "strongswan/StrongSwanSystemVPN.h"
#include "vici/ViciCodec.h"

using namespace std::chrono_literals;

namespace {

constexpr int rounds = 21;
const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
const QString kUser = QStringLiteral("alice");
const QByteArray kPassword = "c0rrect-h0rse";

// Sleeps in the event loop between events: a busy loop would take the CPU from charon.
bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = 10s)
{
    bool expired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&expired] { expired = true; });
    timer.start(timeout);
    while (!done() && !expired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// A VICI socket read and written in blocking calls, as a minimal client would.
class BareSocket
{
public:
    explicit BareSocket(const QString &path)
    {
        m_socket.connectToServer(path);
        m_socket.waitForConnected(2000);
    }

    void send(ViciPacketType type, const QByteArray &name, const ViciMessage &message = {})
    {
        m_socket.write(ViciCodec::encode({type, name, message}));
        m_socket.flush();
    }

    // The next packet; a default packet when none came in time.
    ViciPacket next()
    {
        for (;;) {
            if (const auto segment = m_reader.next())
                return ViciCodec::decode(*segment);
            if (!m_socket.waitForReadyRead(10000))
                return {};
            m_reader.append(m_socket.readAll());
        }
    }

    // Drops what arrived unasked (the other client's events).
    void drain()
    {
        m_socket.waitForReadyRead(0);
        m_reader.append(m_socket.readAll());
        while (m_reader.next()) {
        }
    }

    ViciMessage command(const QByteArray &name, const ViciMessage &request)
    {
        send(ViciPacketType::CommandRequest, name, request);
        return next().message;
    }

private:
    QLocalSocket m_socket;
    ViciFrameReader m_reader;
};

// The same requests as ours under a name of its own, so neither side takes the other's SA for its own.
const QByteArray kBareName = "bare";

class BareClient
{
public:
    BareClient(const QString &path, NEVPNProtocolIKEv2 ikev2)
        : m_commands(path), m_initiates(path), m_events(path), m_ikev2(std::move(ikev2))
    {
        QFile ca(CharonPair::caFile());
        ca.open(QIODevice::ReadOnly);
        m_ca = ca.readAll();
        m_commands.command("load-cert", ViciMessage().add("type", "X509").add("flag", "CA").add("data", m_ca));
        m_events.send(ViciPacketType::EventRegister, "child-updown");
        m_events.next();
    }

    void prepare() { m_events.drain(); }

    bool connect()
    {
        const QByteArray child = StrongSwanProfile::connectionName.toByteArray();
        const ViciMessage ours = StrongSwanProfile::connection(m_ikev2, {m_ca}, 600s);
        m_commands.command("load-shared",
                           ViciMessage().add("id", kBareName).add("type", "EAP").add("data", kPassword)
                               .addList("owners", {m_ikev2.username.toUtf8()}));
        m_commands.command("load-conn", ViciMessage().addSection(kBareName, ours.section(child)));
        m_initiates.send(ViciPacketType::CommandRequest, "initiate",
                         ViciMessage().add("child", child).add("ike", kBareName).add("timeout", "5000"));
        if (!awaitEvent(true))
            return false;
        return m_initiates.next().message.value("success") == "yes";
    }

    void disconnect()
    {
        m_commands.command("terminate", ViciMessage().add("ike", kBareName).add("timeout", "2000"));
        m_commands.command("unload-shared", ViciMessage().add("id", kBareName));
        awaitEvent(false);
    }

private:
    bool awaitEvent(bool up)
    {
        for (;;) {
            const ViciPacket event = m_events.next();
            if (event.type != ViciPacketType::Event)
                return false;
            if (event.message.has(kBareName) && (event.message.value("up") == "yes") == up)
                return true;
        }
    }

    BareSocket m_commands;
    BareSocket m_initiates;
    BareSocket m_events;
    NEVPNProtocolIKEv2 m_ikev2;
    QByteArray m_ca;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CharonPair pair(kUser, QString::fromUtf8(kPassword));
    if (!pair.isReady()) {
        std::fprintf(stderr, "no charon pair: %s%s\n", qPrintable(pair.skipReason()), qPrintable(pair.error()));
        return 1;
    }

    QTemporaryDir dir;
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    secrets.setItem(kService, kAccount, kPassword);
    const QString reference = QCoro::waitFor(secrets.persistentReference(kService, kAccount));

    NEVPNProtocolIKEv2 ikev2;
    ikev2.serverAddress = pair.responderAddress();
    ikev2.remoteIdentifier = CharonPair::serverName();
    ikev2.localIdentifier = QStringLiteral("Varnhold");
    ikev2.username = kUser;
    ikev2.passwordReference = reference.toUtf8();
    ikev2.useExtendedAuthentication = true;

    StrongSwanSystemVPN vpn({.socketPath = pair.clientSocket(), .stateFile = dir.filePath(QStringLiteral("profile.json")),
                             .caFiles = {CharonPair::caFile()}},
                            monitor, secrets);
    NEVPNStatus published = vpn.status();
    QObject::connect(&vpn, &SystemVPNManagerProtocol::statusDidChange, &vpn,
                     [&](NEVPNStatus status) { published = status; });
    runUntil([&] { return vpn.isSynchronised(); });
    vpn.profile() = VPNProfile{.protocolConfiguration = ikev2, .isEnabled = true,
                               .localizedDescription = QStringLiteral("Varnhold")};
    QCoro::waitFor(vpn.saveToPreferences());

    BareClient bare(pair.clientSocket(), ikev2);
    auto ours = [&]() -> std::optional<double> {
        QElapsedTimer timer;
        timer.start();
        vpn.startVPNTunnel();
        if (!runUntil([&] { return published == NEVPNStatus::connected; }))
            return std::nullopt;
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        vpn.stopVPNTunnel();
        runUntil([&] { return published == NEVPNStatus::disconnected; });
        return elapsed;
    };
    auto bareOnce = [&]() -> std::optional<double> {
        bare.prepare();
        QElapsedTimer timer;
        timer.start();
        if (!bare.connect())
            return std::nullopt;
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        bare.disconnect();
        return elapsed;
    };

    // warm-up: the CA is loaded once per charon run on both sides
    if (!ours() || !bareOnce()) {
        std::fprintf(stderr, "a warm-up connect failed\n%s\n", qPrintable(pair.logs()));
        return 1;
    }
    // charon may still be deleting the last SA when a stop returns: each connect starts from a quiet charon
    const auto settle = [] { runUntil([] { return false; }, 100ms); };
    // Rounds alternate the two, so a busy machine slows both alike; the medians count.
    QList<double> oursTimes, bareTimes;
    for (int round = 0; round < rounds; ++round) {
        settle();
        const auto a = ours();
        settle();
        const auto b = bareOnce();
        if (!a || !b) {
            std::fprintf(stderr, "a connect failed in round %d\n", round);
            return 1;
        }
        oursTimes.append(*a);
        bareTimes.append(*b);
    }
    const double oursMedian = median(oursTimes), bareMedian = median(bareTimes);
    std::printf("connect: ours %.2f ms, bare %.2f ms (medians of %d)\n", oursMedian, bareMedian, rounds);
    std::printf("strongswan-connect ms: %.2f (budget 5)\n", oursMedian - bareMedian);
    return 0;
}
