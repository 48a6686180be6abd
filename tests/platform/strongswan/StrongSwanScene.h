/*
 * Shared fixture for the strongSwan backend tests. SetUp stores a password in an in-memory secret
 * store and scripts a vici peer whose answers to each charon command depend on a few flags. make
 * builds the backend on that peer with short time-outs. Between steps, tests flip the flags to
 * steer charon. They read back what was loaded through conns, shared and the peer's request log,
 * and read what the latest backend reported through statuses.
 */
#pragma once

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

// The strongSwan backend over a scripted charon, with the secret store, path monitor and clock it
// runs on: what the backend's unit tests share.

const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");
// The test CA's path is fixed at compile time from VARNHOLD_TEST_CA_DIR; make pins this file by
// default.
const QString kCaFile = QStringLiteral(VARNHOLD_TEST_CA_DIR "/ca.pem");

inline QByteArray derOf(const QString &pemFile)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemFile);
    // Returns the DER of the first certificate found, or an empty array when the file holds none
    // or cannot be read.
    return certificates.isEmpty() ? QByteArray() : certificates.first().toDer();
}

// A control-log line as charon streams it.
inline ViciMessage logLine(const char *text)
{
    return ViciMessage().add("group", "IKE").add("level", "1").add("msg", text);
}

// An SA of our connection as charon lists it, established `since` seconds ago.
inline ViciMessage sa(qint64 since = 0, const char *state = "ESTABLISHED")
{
    // Nested as charon lists it: the connection name, then the IKE fields with a child-sas section
    // that holds one installed child.
    ViciMessage child;
    child.add("name", "varnhold").add("state", "INSTALLED");
    ViciMessage children;
    children.addSection("varnhold-1", child);
    ViciMessage ike;
    // established is sent as decimal seconds, so sa(5) lists an SA that has been up for 5 s.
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
        // Falls back to an empty string when no reference comes back, so profile() can still be
        // built.
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());

        // charon as scripted: initiate brings the SA up (event first, then the answer), terminate ends it;
        // what is loaded into charon is kept as charon would list it
        peer.on("list-sas", [this](const ViciMessage &) {
            // With charonHasSa set the listing shows one SA established 5 s ago; listingHangs
            // leaves the request unanswered.
            return ScriptedViciPeer::Reply{.listSa = charonHasSa ? QList<ViciMessage>{sa(5)} : QList<ViciMessage>{},
                                           .silent = listingHangs};
        });
        peer.on("initiate", [this](const ViciMessage &) {
            if (!initiateSucceeds)
                return ScriptedViciPeer::Reply{.answer = ViciMessage().add("success", "no").add("errmsg", initiateError),
                                               .log = initiateLog, .silent = initiateSilent};
            // Success marks the SA as held, so later listings and terminate can see it.
            charonHasSa = true;
            peer.raise("child-updown", ViciMessage(sa()).add("up", "yes"));
            return ScriptedViciPeer::Reply{};
        });
        peer.on("terminate", [this](const ViciMessage &) {
            // exchange reads and clears the flag in one step, so a second terminate finds nothing
            // and answers success=no.
            const bool had = std::exchange(charonHasSa, false);
            if (had)
                peer.raise("ike-updown", sa());
            return ScriptedViciPeer::Reply{.answer = had ? ViciMessage().add("success", "yes")
                                                         : ViciMessage().add("success", "no").add("errmsg", "none")};
        });
        peer.on("load-conn", [this](const ViciMessage &request) {
            // Each top-level section of the request is one connection name.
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
        // Short time-outs and retry waits keep the tests fast; a test that needs other values
        // changes them through adjust.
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
        // Cleared on every make, so statuses holds only what the newest backend reports.
        statuses.clear();
        // The backend is the context object, so the recording lambda is disconnected when the
        // backend is destroyed.
        QObject::connect(made.get(), &SystemVPNManagerProtocol::statusDidChange, made.get(),
                         [this](NEVPNStatus status) { statuses.append(status); });
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a backend that never synchronises is still returned and the test fails.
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
        // The profile is edited in place and then saved; a failed save aborts only this helper,
        // not the test that called it.
        vpn.profile() = saving;
        ASSERT_TRUE(awaitOutcome(vpn.saveToPreferences()).ok());
    }

    bool settlesAt(StrongSwanSystemVPN &vpn, NEVPNStatus status, std::chrono::milliseconds timeout = 3s)
    {
        // Both the current status and the last reported one must match, so a status reached
        // without being reported does not count; on an empty list value() gives a default status.
        return waitUntil([&] { return vpn.status() == status && statuses.value(statuses.size() - 1) == status; },
                         timeout);
    }

    QTemporaryDir dir;
    // Declared after dir, so the directory exists before peer takes its socket path from it.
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
    // The system clock, unless a test puts a ManualClock here before calling make.
    Clock *onDemandClock = &Clock::system();
    QSet<QByteArray> conns;
    QSet<QByteArray> shared;
    QList<NEVPNStatus> statuses;
};

