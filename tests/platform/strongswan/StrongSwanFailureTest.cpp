// How the backend fails: a start that ends, credentials and servers refused, trust it cannot read
// and a charon it cannot reach, each with its reason.
#include "tests/platform/strongswan/StrongSwanScene.h"

// One way a start can fail: refuse makes initiate answer with a failure and errmsg, silent makes
// charon never answer, and losePassword deletes the stored password before the start.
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
    // A case that is neither refused nor silent lets initiate succeed; passwordGone relies on
    // this, because its start must fail before any initiate is sent.
    initiateSucceeds = !c.refuse && !c.silent;
    initiateSilent = c.silent;
    initiateError = c.errmsg;
    if (c.losePassword) {
        ASSERT_TRUE(awaitOutcome(secrets.remove(kService, kAccount)).ok());
    }

    vpn->startVPNTunnel();
    // The wait is 2 s whatever the cause; make's start timeout is 300 ms, so a silent charon must
    // be given up on well before the wait ends.
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected, 2s)) << "never an endless connecting";
    // The status just before the final disconnected must be connecting, so every case, a missing
    // password included, shows a visible attempt.
    EXPECT_EQ(statuses.value(statuses.size() - 2), NEVPNStatus::connecting);
    // Exactly one terminate, and a forced one, so charon drops anything half-built even when
    // initiate never answered.
    ASSERT_EQ(peer.requests("terminate").size(), 1);
    EXPECT_EQ(peer.requests("terminate")[0].value("force"), "yes");
    if (c.losePassword) {
        EXPECT_TRUE(peer.requests("initiate").isEmpty());
    }
    const auto &reason = vpn->lastDisconnectError();
    // An empty reason in the table matches either no error or an error with an empty description,
    // because a null QString and an empty one compare equal.
    EXPECT_EQ(reason ? reason->localizedDescription() : QString(), QString::fromUtf8(c.reason));
    // The test ends only once everything loaded for the start has been unloaded again.
    EXPECT_TRUE(waitUntil([&] { return !charonHoldsOurs(); }));
}

// pastTheDeadline differs from refused only in charon's message, and that message alone turns the
// reason into a time-out; charonSilent reaches the same reason with no answer at all.
INSTANTIATE_TEST_SUITE_P(StrongSwan, StrongSwanFailedStart, testing::Values(
    FailedStartCase{"refused", true, false, false, "failed", ""},
    FailedStartCase{"pastTheDeadline", true, false, false, "CHILD_SA 'varnhold' not established after 300ms",
                    "The VPN server did not answer in time"},
    FailedStartCase{"charonSilent", false, true, false, "", "The VPN server did not answer in time"},
    FailedStartCase{"passwordGone", false, false, true, "", "The VPN password is missing"}),
    [](const auto &info) { return std::string(info.param.name); });

// Lines in log are streamed before charon's failed answer; final says whether the reason stops
// on-demand from trying this same profile again.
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
    // Every initiate fails with this case's log lines, so each on-demand attempt ends
    // disconnected.
    initiateSucceeds = false;
    for (const char *line : c.log)
        initiateLog.append(logLine(line));
    // On-demand runs on a ManualClock, so it retries only when the test advances the clock; the
    // clock must be set before make, which hands it to the backend.
    ManualClock clock;
    onDemandClock = &clock;
    auto vpn = make([](auto &options) {
        // on-demand's own pace: 1 s after a failure, doubling up to a minute
        options.firstRetry = StrongSwanSystemVPN::Options().firstRetry;
        options.retryCeiling = StrongSwanSystemVPN::Options().retryCeiling;
    });
    // An attempt counts as ended once the status leaves connecting, whichever way it goes.
    const auto attemptEnded = [&] { return vpn->status() != NEVPNStatus::connecting; };
    save(*vpn, profile(/*onDemand*/ true));
    // Advancing by zero lets on-demand act on the profile just saved without moving time.
    clock.advance(0ms);
    ASSERT_TRUE(waitUntil([&] { return !peer.requests("initiate").isEmpty() && attemptEnded(); })) << "on-demand tries";
    ASSERT_EQ(vpn->status(), NEVPNStatus::disconnected);

    const auto &reason = vpn->lastDisconnectError();
    EXPECT_EQ(reason ? reason->localizedDescription() : QString(), QString::fromUtf8(c.reason));
    EXPECT_EQ(reason && reason->isFinalForProfile(), c.final);
    // a minute on on-demand's clock, every attempt run to its end; the network changing on the way
    for (int tenth = 1; tenth <= 600; ++tenth) {
        clock.advance(100ms);
        // At 30 s the path changes to Wi-Fi, so a final refusal must also hold across a network
        // change.
        if (tenth == 300)
            monitor.setPath(FakePathMonitor::wifi());
        ASSERT_TRUE(waitUntil(attemptEnded));
    }
    const qsizetype attempts = peer.requests("initiate").size();
    if (c.final) {
        EXPECT_EQ(attempts, 1) << "the same profile is not tried again";
        // the next connect writes a new profile: on-demand may try that one
        save(*vpn, profile(/*onDemand*/ true));
        // Saving again counts as a new profile, so exactly one more initiate follows.
        clock.advance(0ms);
        EXPECT_TRUE(waitUntil([&] { return peer.requests("initiate").size() == 2; }));
    } else {
        // A retryable failure gets the first attempt plus at least three retries within the
        // simulated minute.
        EXPECT_GE(attempts, 4) << "a failure that may pass is retried";
    }
    EXPECT_TRUE(waitUntil([&] { return attemptEnded() && !charonHoldsOurs(); }));
}

// Both texts are shared by several refusal cases and must match the localized description exactly.
constexpr const char *kCredentialsRefused = "The VPN server refused the user name or password";
constexpr const char *kNotTrusted = "The VPN server's certificate is not trusted";
// The first five cases refuse credentials or trust and are final; a peer that never responds, or a
// notify with no known meaning, stays retryable, and the latter gives no reason at all.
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

// desktopStore picks which source of trust cannot be read; says is how the expected message
// begins.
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
        // One missing path serves both sources: with caFiles empty the desktop store is read,
        // otherwise the CA file is.
        options.caFiles = c.desktopStore ? QStringList() : QStringList{missing};
        options.desktopCaStore = missing;
    });
    save(*vpn, profile());
    // The refusal must be thrown by startVPNTunnel itself, before any request reaches charon.
    try {
        vpn->startVPNTunnel();
        ADD_FAILURE() << "the start was not refused";
    } catch (const SystemVPNError &error) {
        EXPECT_TRUE(error.localizedDescription().startsWith(QString::fromUtf8(c.says))) << error.what();
        EXPECT_TRUE(error.localizedDescription().contains(missing));
    }
    // A refused start leaves the status disconnected, and no initiate is sent.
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
        // The first backend saves a profile and is destroyed at the end of the block, so the
        // second one starts from a saved profile.
        auto first = make();
        save(*first, profile());
    }
    // noService stops the peer so nothing listens; noPermission keeps it listening and later puts
    // the socket behind another user.
    if (!c.permission)
        peer.stop();
    // Time-outs long enough that waiting for one could not pass for an answer on a loaded machine.
    constexpr auto timeout = 5s;
    // Half the time-out: 5 s gives 2500 ms, so any step that waited out a time-out would exceed
    // it.
    const qint64 atOnce = std::chrono::milliseconds(timeout).count() / 2;
    QElapsedTimer elapsed;
    elapsed.start();
    auto vpn = make([&](StrongSwanSystemVPN::Options &options) {
        options.startTimeout = timeout;
        options.commandTimeout = timeout;
    });
    // Building the backend includes its first status check against the unreachable socket, and
    // that check must fail fast instead of waiting out the 5 s command time-out.
    EXPECT_LT(elapsed.elapsed(), atOnce) << "the first status check waits for no time-out";
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);

    std::optional<ForeignUser> foreign;
    // The foreign user holds only around the start and is reset before the last status check.
    if (c.permission)
        foreign.emplace(peer.path());
    elapsed.restart();
    try {
        vpn->startVPNTunnel();
        ADD_FAILURE() << "the start was not refused";
    } catch (const SystemVPNError &error) {
        // Both cases give serviceUnavailable; only the message, which names the socket path, tells
        // them apart.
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
