// Times our connect (the connection engine's connect until the published connected state) against
// a bare client doing the same external steps over connections it keeps open (the credentials
// request to the local service, load-shared, load-conn, initiate until child-updown), both against
// the same local service and real charon pair. Run as root.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <cstdio>
#include <memory>

#include "bench/support/BenchEngine.h"
#include "bench/support/BenchService.h"
#include "bench/support/BenchTiming.h"
#include "foundation/clock/Clock.h"
#include "core/json/JsonReader.h"
#include "core/model/ConnectRecords.h"
#include "platform/strongswan/StrongSwanProfile.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "platform/strongswan/StrongSwanTrust.h"
#include "platform/vici/ViciCodec.h"
#include "tests/platform/strongswan/endtoend/CharonPair.h"
#include "tools/servicesim/core/ServiceSim.h"

using namespace std::chrono_literals;

namespace {

constexpr int rounds = 21;
const QString kCity = QStringLiteral("fra");  // the responder's certificate names its server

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

// The credentials request as a bare client makes it: one POST on a kept-alive connection, the reply
// read by the same strict reader.
class BareCredentials
{
public:
    BareCredentials(const ServiceSim &sim, QString accessToken)
        : m_url(sim.gatewayUrl(0).toString() + QStringLiteral("/v1/connect")), m_token(std::move(accessToken))
    {
        m_ssl = QSslConfiguration::defaultConfiguration();
        m_ssl.addCaCertificates(QSslCertificate::fromPath(sim.caCertificatePath()));
    }

    std::optional<ConnectDataResponse> request(const QString &cityCode)
    {
        QNetworkRequest request{QUrl(m_url)};
        request.setSslConfiguration(m_ssl);
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        const QJsonObject body{{QStringLiteral("is_fastest"), false},
                               {QStringLiteral("city_code"), cityCode},
                               {QStringLiteral("country_code"), QString()}};
        const std::unique_ptr<QNetworkReply> reply(m_manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        if (!runUntil([&] { return reply->isFinished(); }, 10s) || reply->error() != QNetworkReply::NoError)
            return std::nullopt;
        try {
            return decodeBody<ConnectResponse>(reply->readAll()).data;
        } catch (const DecodingError &) {
            return std::nullopt;
        }
    }

private:
    QString m_url;
    QString m_token;
    QSslConfiguration m_ssl;
    QNetworkAccessManager m_manager;
};

// The same requests as ours under a name of its own, so neither side takes the other's SA for its own.
const QByteArray kBareName = "bare";

class BareClient
{
public:
    BareClient(const QString &socketPath, const ServiceSim &sim, const QString &accessToken,
               std::chrono::seconds mediumDeadPeerDelay)
        : m_credentials(sim, accessToken), m_commands(socketPath), m_initiates(socketPath), m_events(socketPath)
        , m_deadPeerDelay(mediumDeadPeerDelay)
    {
        m_events.send(ViciPacketType::EventRegister, "child-updown");
        m_events.next();
    }

    void prepare() { m_events.drain(); }

    bool connect(const QString &cityCode)
    {
        const auto credentials = m_credentials.request(cityCode);
        if (!credentials)
            return false;
        NEVPNProtocolIKEv2 ikev2;
        ikev2.serverAddress = credentials->serverIP;
        ikev2.remoteIdentifier = credentials->serverDomain;
        ikev2.localIdentifier = QStringLiteral("Varnhold");
        ikev2.username = credentials->username;
        ikev2.useExtendedAuthentication = true;
        const QByteArray child = StrongSwanProfile::connectionName.toByteArray();
        const ViciMessage connection = StrongSwanProfile::connection(ikev2, m_trust.certificates(), m_deadPeerDelay);
        m_commands.command("load-shared",
                           ViciMessage().add("id", kBareName).add("type", "EAP").add("data", credentials->password.toUtf8())
                               .addList("owners", {ikev2.username.toUtf8()}));
        m_commands.command("load-conn", ViciMessage().addSection(kBareName, connection.section(child)));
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
        m_commands.command("unload-conn", ViciMessage().add("name", kBareName));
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

    BareCredentials m_credentials;
    BareSocket m_commands;
    BareSocket m_initiates;
    BareSocket m_events;
    std::chrono::seconds m_deadPeerDelay;
    // the same CA as ours, named by the connection as ours is
    const StrongSwanTrust m_trust = StrongSwanTrust::fromCaFiles({CharonPair::caFile()});
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // the service names its own user for each account: the responder takes any, with the password it hands out
    CharonPair pair(QStringLiteral("%any"), CharonPair::servicePassword());
    if (!pair.isReady()) {
        std::fprintf(stderr, "no charon pair: %s%s\n", qPrintable(pair.skipReason()), qPrintable(pair.error()));
        return 1;
    }
    const std::unique_ptr<ServiceSim> sim = startLocalService();
    if (!sim)
        return 1;
    pair.serve(*sim);

    StrongSwanSystemVPN *vpn = nullptr;
    BenchEngine engine(*sim, [&](const QString &folder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                                 Clock &clock) {
        auto strongSwan = std::make_unique<StrongSwanSystemVPN>(
            pair.clientOptions(folder + QStringLiteral("/profile.json")), monitor, secrets, clock);
        vpn = strongSwan.get();
        return strongSwan;
    });
    if (!engine.isReady() || !runUntil([&] { return vpn->isSynchronised(); }, 10s)) {
        std::fprintf(stderr, "the engine did not sign in, load the catalogue or reach charon\n");
        return 1;
    }
    const ServerObjectPtr city = engine.city(kCity);
    BareClient bare(pair.clientSocket(), *sim, engine.accessToken(), pair.clientOptions({}).mediumDeadPeerDelay);

    auto ours = [&]() -> std::optional<BenchEngine::ConnectTimes> {
        const auto times = engine.connect(city);
        if (!times || !engine.disconnect())
            return std::nullopt;
        return times;
    };
    auto bareOnce = [&]() -> std::optional<double> {
        bare.prepare();
        bool up = false;
        const double elapsed = millisecondsOf([&] { up = bare.connect(kCity); });
        bare.disconnect();
        return up ? std::optional(elapsed) : std::nullopt;
    };

    // warm-up: the service's connection opened, charon's first parse of the CA done
    if (!ours() || !bareOnce()) {
        std::fprintf(stderr, "a warm-up connect failed\n%s\n", qPrintable(pair.logs()));
        return 1;
    }
    // charon may still be deleting the last SA when a stop returns: each connect starts from a quiet charon
    const auto settle = [] { runFor(100ms); };
    // Rounds alternate the two, so a busy machine slows both alike; the medians count.
    QList<double> oursTimes, oursStarted, bareTimes;
    for (int round = 0; round < rounds; ++round) {
        settle();
        const auto a = ours();
        settle();
        const auto b = bareOnce();
        if (!a || !b) {
            std::fprintf(stderr, "a connect failed in round %d\n%s\n", round, qPrintable(pair.logs()));
            return 1;
        }
        oursTimes.append(a->connected);
        oursStarted.append(a->started);
        bareTimes.append(*b);
    }
    const double oursMedian = median(oursTimes), bareMedian = median(bareTimes);
    std::printf("ours: connect returned after %.2f ms (median)\n", median(oursStarted));
    std::printf("connect: ours %.2f ms, bare %.2f ms (medians of %d)\n", oursMedian, bareMedian, rounds);
    std::printf("strongswan-connect ms: %.2f (budget 5)\n", oursMedian - bareMedian);
    return 0;
}
