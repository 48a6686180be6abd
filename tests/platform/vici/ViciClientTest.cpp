/*
 * Drives ViciClient against a ScriptedViciPeer on a socket in a temporary folder, with a 500 ms
 * command time-out and a 50 ms reconnection pace. The tests cover command ordering on the shared
 * socket, refusals and time-outs, recovery from malformed data, and event delivery with
 * re-registration after the peer restarts. They also cover separate sockets for long commands and
 * listings, and quick failure when the socket is missing, stale or not permitted. Outcomes are
 * awaited with awaitOutcome and classified with errorKind.
 */
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ForeignUser.h"
#include "platform/vici/ViciClient.h"
#include "platform/vici/ViciConnection.h"
#include "platform/vici/ViciError.h"
#include "ScriptedViciPeer.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

const QList<QByteArray> events{"ike-updown", "child-updown"};

class ViciClientTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedViciPeer peer{dir.filePath("charon.vici")};
    // Declared after peer, so peer is constructed first and its path is ready when the client is
    // built.
    ViciClient client{peer.path(), events, {.commandTimeout = 500ms, .reconnectInterval = 50ms}};

    // A success answer carrying a tag, sent after delay, so a test can tell which request an
    // answer belongs to.
    static ScriptedViciPeer::Reply after(std::chrono::milliseconds delay, QByteArray tag)
    {
        return {.answer = ViciMessage().add("success", "yes").add("tag", tag), .delay = delay};
    }
};

// Yields nullopt both for success and for an error of another type, so a comparison with any Kind
// fails in either case.
template <typename E>
std::optional<ViciError::Kind> errorKind(const Outcome<E> &outcome)
{
    const auto error = outcome.template errorAs<ViciError>();
    return error ? std::optional(error->kind()) : std::nullopt;
}

} // namespace

TEST_F(ViciClientTest, SendsOneCommandAtATimeAndMatchesAnswersInOrder)
{
    // Three commands are queued before any answer, and each answer takes 30 ms. Had the client
    // sent one before the last was answered, the peer would mark overlap. Tags 1, 2 and 3 show the
    // answers matched in order, on one socket that registered each event once.
    peer.on("load-conn", [](const ViciMessage &request) { return after(30ms, request.value("n")); });
    auto first = client.command("load-conn", ViciMessage().add("n", "1"));
    auto second = client.command("load-conn", ViciMessage().add("n", "2"));
    const auto third = awaitOutcome(client.command("load-conn", ViciMessage().add("n", "3")));
    const auto a = awaitOutcome(std::move(first));
    const auto b = awaitOutcome(std::move(second));

    ASSERT_TRUE(a.ok() && b.ok() && third.ok());
    EXPECT_EQ(a.value->value("tag"), "1");
    EXPECT_EQ(b.value->value("tag"), "2");
    EXPECT_EQ(third.value->value("tag"), "3");
    EXPECT_FALSE(peer.overlapped());
    EXPECT_EQ(peer.sockets(), 1);
    EXPECT_EQ(peer.registrations("ike-updown"), 1);
    EXPECT_EQ(peer.registrations("child-updown"), 1);
}

TEST_F(ViciClientTest, RefusalsCarryCharonsMessage)
{
    peer.on("load-shared", [](const ViciMessage &) {
        return ScriptedViciPeer::Reply{.answer = ViciMessage().add("success", "no").add("errmsg", "bad type")};
    });
    peer.on("nonsense", [](const ViciMessage &) { return ScriptedViciPeer::Reply{.unknown = true}; });

    const auto refused = awaitOutcome(client.command("load-shared", ViciMessage()));
    EXPECT_EQ(errorKind(refused), ViciError::Kind::Refused);
    // Charon's errmsg text must appear in what().
    EXPECT_NE(std::string(refused.errorAs<ViciError>()->what()).find("bad type"), std::string::npos);
    EXPECT_EQ(errorKind(awaitOutcome(client.command("nonsense", ViciMessage()))), ViciError::Kind::Refused);
    EXPECT_TRUE(awaitOutcome(client.command("load-conn", ViciMessage())).ok()) << "the socket stays usable";
}

TEST_F(ViciClientTest, ATimedOutCommandDropsTheSocketSoNoLateAnswerIsMisread)
{
    // The 800 ms answer outlasts the 500 ms time-out. The next command gets "fresh", not "late",
    // and the peer counts a second socket: the client reconnected rather than go on reading the
    // old stream.
    peer.on("list-conns", [](const ViciMessage &) { return after(800ms, "late"); });
    peer.on("load-conn", [](const ViciMessage &) { return after(0ms, "fresh"); });

    const auto timedOut = awaitOutcome(client.command("list-conns", ViciMessage()));
    EXPECT_EQ(errorKind(timedOut), ViciError::Kind::Timeout);
    const auto next = awaitOutcome(client.command("load-conn", ViciMessage()));
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next.value->value("tag"), "fresh");
    EXPECT_EQ(peer.sockets(), 2);
}

TEST_F(ViciClientTest, MalformedDataFailsThePendingCommandAndTheClientRecovers)
{
    // The event socket is opened first, so the command goes out on a connected socket, where the
    // silent handler leaves it pending.
    client.start();
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    peer.on("load-conn", [](const ViciMessage &) { return ScriptedViciPeer::Reply{.silent = true}; });
    auto pending = client.command("load-conn", ViciMessage());
    ASSERT_TRUE(waitUntil([&] { return peer.requests("load-conn").size() == 1; }));

    QSignalSpy lost(&client, &ViciClient::disconnected);
    peer.sendRaw(QByteArray::fromHex("0000000301") + "\x09\x09");  // a segment with an unknown element
    const auto outcome = awaitOutcome(std::move(pending));
    // Bad data fails the pending command with a Connection error and emits disconnected once.
    // Reconnection then brings the client back for the next command.
    EXPECT_EQ(errorKind(outcome), ViciError::Kind::Connection);
    EXPECT_EQ(lost.count(), 1);

    peer.on("load-conn", [](const ViciMessage &) { return ScriptedViciPeer::Reply{}; });
    EXPECT_TRUE(waitUntil([&] { return client.isConnected(); }));
    EXPECT_TRUE(awaitOutcome(client.command("load-conn", ViciMessage())).ok());
}

TEST_F(ViciClientTest, AnOversizedSegmentEndsInAnErrorNotAnAllocation)
{
    client.start();
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    QSignalSpy lost(&client, &ViciClient::disconnected);
    // The client must react to these bytes by disconnecting within waitUntil's limit.
    peer.sendRaw(QByteArray::fromHex("7fffffff07"));
    EXPECT_TRUE(waitUntil([&] { return lost.count() == 1; }));
}

TEST_F(ViciClientTest, DeliversEventsAndReregistersAfterCharonRestarts)
{
    QSignalSpy connected(&client, &ViciClient::connected);
    QSignalSpy received(&client, &ViciClient::eventReceived);
    client.start();
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 1; }));

    peer.raise("child-updown", ViciMessage().add("up", "yes"));
    peer.raise("ike-rekey", ViciMessage());  // not registered: never arrives
    ASSERT_TRUE(waitUntil([&] { return received.count() == 1; }));
    EXPECT_EQ(received[0][0].toByteArray(), "child-updown");
    EXPECT_EQ(received[0][1].value<ViciMessage>().value("up"), "yes");

    QSignalSpy lost(&client, &ViciClient::disconnected);
    // Captures the platform log category: reconnection attempts against the removed socket must
    // log lines containing "VICI:", but never a warning.
    LogCapture log("varnhold.platform");
    peer.stop();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    // attempts against a missing socket fail quietly
    ASSERT_TRUE(waitUntil([&] { return log.lines().filter(QStringLiteral("VICI:")).size() >= 2; }));
    EXPECT_TRUE(log.warnings().isEmpty());
    EXPECT_FALSE(client.isConnected());
    peer.listen();
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 2; }));
    // The peer's request log survives stop, so a second child-updown registration shows the client
    // registered again after reconnecting.
    EXPECT_EQ(peer.registrations("child-updown"), 2);

    peer.raise("ike-updown", ViciMessage());
    EXPECT_TRUE(waitUntil([&] { return received.count() == 2; }));
}

TEST_F(ViciClientTest, LongCommandsAndListingsUseSocketsOfTheirOwn)
{
    ViciMessage sa;
    sa.addSection("varnhold", ViciMessage().add("state", "ESTABLISHED"));
    // initiate answers after 300 ms on its own socket. The listing and a load-conn given 200 ms
    // must both finish within that time. That makes three sockets in all: the shared one,
    // initiate's and the listing's.
    peer.on("initiate", [](const ViciMessage &) { return after(300ms, "up"); });
    peer.on("list-sas", [sa](const ViciMessage &) { return ScriptedViciPeer::Reply{.listSa = {sa, sa}}; });
    client.start();
    ASSERT_TRUE(waitUntil([&] { return client.isConnected(); }));
    QSignalSpy received(&client, &ViciClient::eventReceived);

    auto initiate = client.commandOnOwnConnection("initiate", ViciMessage().add("child", "varnhold"), 1s);
    ASSERT_TRUE(waitUntil([&] { return peer.requests("initiate").size() == 1; }));
    const auto listed = awaitOutcome(client.listSas());
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(*listed.value, (QList<ViciMessage>{sa, sa}));
    const auto shared = awaitOutcome(client.command("load-conn", ViciMessage()), 200ms);
    EXPECT_TRUE(shared.ok()) << "the shared socket is not held up by initiate";

    const auto initiated = awaitOutcome(std::move(initiate));
    ASSERT_TRUE(initiated.ok());
    EXPECT_EQ(initiated.value->value("tag"), "up");
    EXPECT_EQ(peer.sockets(), 3);
    EXPECT_EQ(received.count(), 0) << "list-sa stays on the listing socket";
    EXPECT_FALSE(peer.overlapped());
}

namespace {

struct UnreachableCase
{
    const char *name;
    ViciError::Kind kind;
};
class ViciUnreachable : public ViciClientTest, public testing::WithParamInterface<UnreachableCase> {};

} // namespace

// A missing socket, a socket file with no listener, and a socket this user may not open. Each must
// fail every kind of call, and the probe, with the case's kind, without waiting out the time-out.
TEST_P(ViciUnreachable, FailsAtOnceSayingWhy)
{
    const auto &c = GetParam();
    QString path = dir.filePath("absent.vici");
    std::optional<ForeignUser> foreign;
    if (c.kind == ViciError::Kind::NoPermission) {
        path = peer.path();
        // ForeignUser makes the peer's socket owner-only and, when running as root, switches this
        // thread's user until the optional is destroyed at the end of the test.
        foreign.emplace(path);
    } else if (std::string_view(c.name) == "staleSocket") {
        // a socket file that nobody accepts on, as a charon that died leaves it
        path = dir.filePath("stale.vici");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding creates the socket file; closing it without listening leaves a file on which
        // connections are refused.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
        ::close(fd);
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    constexpr auto timeout = 5s;
    ViciClient lonely(path, events, {.commandTimeout = timeout});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(errorKind(awaitOutcome(lonely.command("load-conn", ViciMessage()))), c.kind);
    EXPECT_EQ(errorKind(awaitOutcome(lonely.listSas())), c.kind);
    EXPECT_EQ(errorKind(awaitOutcome(lonely.commandOnOwnConnection("initiate", ViciMessage(), timeout))), c.kind);
    const std::optional<ViciError> probed = ViciConnection::probe(path);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->kind(), c.kind);
    // Any waited time-out takes all of `timeout`; half of it leaves a loaded machine its slack.
    EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(timeout).count() / 2) << "no time-out is waited for";
}

INSTANTIATE_TEST_SUITE_P(Vici, ViciUnreachable, testing::Values(
    UnreachableCase{"missingSocket", ViciError::Kind::NoService},
    UnreachableCase{"staleSocket", ViciError::Kind::NoService},
    UnreachableCase{"noPermission", ViciError::Kind::NoPermission}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ViciClientTest, AFailedOpeningOfTheEventSocketIsAnnounced)
{
    ViciClient lonely(dir.filePath("absent.vici"), events, {.commandTimeout = 5s, .reconnectInterval = 50ms});
    QSignalSpy failed(&lonely, &ViciClient::connectFailed);
    lonely.start();
    // Within one second at the 50 ms pace, at least two connectFailed signals show that repeated
    // attempts are each announced.
    EXPECT_TRUE(waitUntil([&] { return failed.count() >= 2; }, 1s)) << "every attempt, at the reconnection pace";
}

TEST_F(ViciClientTest, ACommandsLogComesWithItsAnswerEvenWhenItFails)
{
    peer.on("initiate", [](const ViciMessage &) {
        return ScriptedViciPeer::Reply{.answer = ViciMessage().add("success", "no").add("errmsg", "failed"),
                                       .log = {ViciMessage().add("group", "IKE").add("msg", "first"),
                                               ViciMessage().add("group", "IKE").add("msg", "second")}};
    });
    // The refusal still arrives as an ok outcome, carrying the answer and both control-log lines
    // in order. Since the peer streams log lines only to a client that registered control-log,
    // commandWithLog must have registered it.
    const auto logged = awaitOutcome(client.commandWithLog("initiate", ViciMessage(), 1s));
    ASSERT_TRUE(logged.ok());
    EXPECT_EQ(logged.value->answer.value("success"), "no");
    ASSERT_EQ(logged.value->log.size(), 2);
    EXPECT_EQ(logged.value->log[1].value("msg"), "second");
}
