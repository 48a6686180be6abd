/*
 * Walks the strongSwan backend through its main paths against the scripted charon: a start and
 * what it loads, a stop and what it unloads, drops and on-demand retries, restarts of the client
 * and of charon, a socket lost during a start, removing the profile and pinning the desktop CA
 * store. Each test builds backends with make and drives charon through the fixture's flags and the
 * peer's stop, listen and raise. It then checks the statuses recorded and the requests charon
 * received. The last test checks the traffic selectors StrongSwanProfile builds, without any
 * backend.
 */
#include "tests/platform/strongswan/StrongSwanScene.h"

TEST_F(StrongSwanSystemVPNTest, StartLoadsOurConnectionAndFollowsCharonToConnected)
{
    auto vpn = make();
    // Before any profile is saved the status is invalid.
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid) << "no profile yet";
    save(*vpn, profile());
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));

    vpn->startVPNTunnel();
    // startVPNTunnel sets connecting at once, before charon answers.
    EXPECT_EQ(vpn->status(), NEVPNStatus::connecting);
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    EXPECT_TRUE(statuses.contains(NEVPNStatus::connecting));
    ASSERT_TRUE(vpn->connectedDate());
    // The connected date is taken when the SA comes up, so it lies within 2 s of now.
    EXPECT_LE(qAbs(vpn->connectedDate()->secsTo(QDateTime::currentDateTimeUtc())), 2);

    EXPECT_TRUE(peer.requests("load-cert").isEmpty() && peer.requests("load-authority").isEmpty())
        << "no CA loaded apart from the connection that names it";

    // The password reaches charon only as one EAP shared secret owned by the user name, read from
    // the secret store through the profile's reference.
    ASSERT_EQ(peer.requests("load-shared").size(), 1);
    const ViciMessage secret = peer.requests("load-shared")[0];
    EXPECT_EQ(secret.value("type"), "EAP");
    EXPECT_EQ(secret.value("data"), "pa55word");
    EXPECT_EQ(secret.list("owners"), QList<QByteArray>{"alice"});

    ASSERT_EQ(peer.requests("load-conn").size(), 1);
    // The connection is loaded under the section name varnhold, the name that terminate and unload
    // later use.
    const ViciMessage conn = peer.requests("load-conn")[0].section("varnhold");
    EXPECT_EQ(conn.list("remote_addrs"), QList<QByteArray>{"203.0.113.7"});
    EXPECT_EQ(conn.list("vips"), QList<QByteArray>{"0.0.0.0"});
    EXPECT_EQ(conn.value("dpd_delay"), "600s");
    EXPECT_EQ(conn.section("local").value("auth"), "eap-mschapv2");
    EXPECT_EQ(conn.section("local").value("id"), "Varnhold");
    EXPECT_EQ(conn.section("local").value("eap_id"), "alice");
    EXPECT_EQ(conn.section("remote").value("auth"), "pubkey");
    EXPECT_EQ(conn.section("remote").value("id"), "vpn.example.test");
    // The pinned CA is sent as DER bytes, the same bytes derOf reads from the PEM file.
    EXPECT_EQ(conn.section("remote").list("cacerts"), QList<QByteArray>{derOf(kCaFile)})
        << "the server's chain must end in this very certificate";
    EXPECT_FALSE(conn.section("remote").has("ca_id")) << "a name any CA can carry";
    EXPECT_EQ(conn.section("children").section("varnhold").list("remote_ts"), QList<QByteArray>{"0.0.0.0/0"});

    ASSERT_EQ(peer.requests("initiate").size(), 1);
    // The initiate timeout is make's 300 ms startTimeout, given in milliseconds.
    EXPECT_EQ(peer.requests("initiate")[0].value("timeout"), "300");
    // No two requests to charon may overlap.
    EXPECT_FALSE(peer.overlapped());

    // our profile file: owner-only, no password
    QFile file(dir.filePath("vpn/profile.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("pa55word"));
    // No group or other read or write bit may be set on the profile file.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(StrongSwanSystemVPNTest, StopTerminatesAndUnloadsEverythingTheStartLoaded)
{
    auto vpn = make();
    save(*vpn, profile());
    vpn->startVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    // After a start charon holds exactly one connection and one shared secret, and the stop must
    // take both back.
    EXPECT_EQ(conns, QSet<QByteArray>{"varnhold"});
    EXPECT_EQ(shared, QSet<QByteArray>{"varnhold-eap"});

    vpn->stopVPNTunnel();
    // Like connecting, disconnecting is set before charon answers.
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));
    EXPECT_FALSE(vpn->connectedDate());
    ASSERT_EQ(peer.requests("terminate").size(), 1);
    EXPECT_EQ(peer.requests("terminate")[0].value("ike"), "varnhold");
    EXPECT_FALSE(charonHasSa);
    EXPECT_TRUE(waitUntil([&] { return !charonHoldsOurs(); }));
}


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
    // Raising ike-updown is how charon reports the SA gone, and it sets off the on-demand attempts
    // timed below.
    peer.raise("ike-updown", sa());
    ASSERT_TRUE(waitUntil([&] { return attempts.size() >= 4; })) << "on-demand keeps trying";
    // after the first failure it waits 50 ms, then 100 ms, then 200 ms (the ceiling)
    EXPECT_GE(attempts[2] - attempts[1], 100) << "it backs off";
    EXPECT_GE(attempts[3] - attempts[2], 200) << "up to its ceiling";

    // Once initiate succeeds again, the next retry connects.
    initiateSucceeds = true;
    EXPECT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
}

TEST_F(StrongSwanSystemVPNTest, ARestartedClientFindsTheTunnelUpWithItsEstablishmentDate)
{
    {
        // The first backend saves the profile and is destroyed without starting, so only charon's
        // listing can tell the second one that a tunnel is up.
        auto first = make();
        save(*first, profile());
    }
    charonHasSa = true;  // listed as established 5 s ago
    auto vpn = make();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));
    ASSERT_TRUE(vpn->connectedDate());
    // The date comes from the listing's established field: 5 s ago, give or take a second.
    EXPECT_NEAR(vpn->connectedDate()->secsTo(QDateTime::currentDateTimeUtc()), 5, 1);
    // Finding an established SA must not start another one.
    EXPECT_TRUE(peer.requests("initiate").isEmpty());
}

TEST_F(StrongSwanSystemVPNTest, ACharonRestartIsFollowedAndTheConnectionReloaded)
{
    auto vpn = make();
    save(*vpn, profile(/*onDemand*/ true));
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected));

    // Stopping the peer drops the socket, and the new charon starts with no SA.
    peer.stop();
    charonHasSa = false;
    // A socket lost while connected reads reasserting, not disconnected.
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::reasserting));
    peer.listen();
    ASSERT_TRUE(waitUntil([&] { return statuses.contains(NEVPNStatus::disconnected); }));
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "on-demand starts it again";
    EXPECT_EQ(peer.requests("load-conn").size(), 2) << "a new charon knows nothing of ours";
    // At least two subscriptions, because the backend subscribes again on the new connection.
    EXPECT_GE(peer.registrations("child-updown"), 2);
}

TEST_F(StrongSwanSystemVPNTest, ASocketDropWhileAStartListsItsTunnelKeepsTheTunnel)
{
    auto vpn = make();
    save(*vpn, profile());
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));

    // With list-sas left unanswered, the start sees child-updown and reports connected, then waits
    // on the listing.
    listingHangs = true;
    const qsizetype listings = peer.requests("list-sas").size();
    vpn->startVPNTunnel();
    ASSERT_TRUE(waitUntil([&] { return vpn->status() == NEVPNStatus::connected && peer.requests("list-sas").size() > listings; }))
        << "charon reported the tunnel up and the start asks for its SA";
    const qsizetype before = statuses.size();
    peer.stop();  // the listing fails with the socket
    // Losing the socket during the listing gives reasserting.
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::reasserting));
    listingHangs = false;
    peer.listen();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "the next listing finds the tunnel";
    // Exactly reasserting, then connected, with no disconnected in between.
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
    // The status turns invalid at once; the SA and everything loaded are removed afterwards.
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
    EXPECT_TRUE(waitUntil([&] { return !charonHasSa; }));
    EXPECT_TRUE(waitUntil([&] { return !charonHoldsOurs(); }));
    // After 100 ms of events the status is still invalid, so no late charon event overrides it.
    pumpEvents(100ms);
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
}

TEST_F(StrongSwanSystemVPNTest, WithoutACaFileTheDesktopsStoreIsPinnedReadOnce)
{
    // a store of two certificates (the scripted charon takes any): the test CA and another
    const QString store = dir.filePath("ca-certificates.crt");
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two PEM files joined make a store of two certificates, with the test CA first.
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
    // Every certificate in the store is pinned, in file order.
    ASSERT_EQ(pinned(0).size(), 2) << "any CA of the store will do";
    EXPECT_EQ(pinned(0)[0], derOf(kCaFile));

    vpn->stopVPNTunnel();
    ASSERT_TRUE(settlesAt(*vpn, NEVPNStatus::disconnected));
    // Deleting the store before the second start shows it is not read again: the second load-conn
    // still pins both.
    ASSERT_TRUE(QFile::remove(store));
    vpn->startVPNTunnel();
    EXPECT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "the store is read once per start of the client";
    EXPECT_EQ(pinned(1).size(), 2);
}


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
    // firstRetry is 1 s here, in place of make's 50 ms.
    auto vpn = make([](auto &options) { options.firstRetry = 1s; });
    clock.advance(0ms);  // refused: nothing listens
    clock.advance(1s);   // refused again, a second later
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    // A start refused at the socket reports no status at all.
    EXPECT_TRUE(statuses.isEmpty()) << "a refused start never reads connecting";

    peer.listen();
    // Two seconds on is past the next retry, which now reaches a listening peer.
    clock.advance(2s);
    EXPECT_TRUE(settlesAt(*vpn, NEVPNStatus::connected)) << "the next try finds charon";
}

TEST(StrongSwanProfile, ExcludingLocalNetworksNarrowsTheRemoteSelectors)
{
    // true asks for all IPv4 space except the local ranges.
    const QList<QByteArray> selectors = StrongSwanProfile::remoteTrafficSelectors(true);
    auto covered = [&](const char *address) {
        for (const QByteArray &selector : selectors) {
            if (QHostAddress(QString::fromLatin1(address)).isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(selector))))
                return true;
        }
        return false;
    };
    // Addresses in 10/8, 172.16/12, 192.168/16, link-local 169.254/16 and multicast 224/4 must
    // fall outside every selector.
    for (const char *local : {"10.0.0.1", "10.255.255.255", "192.168.1.20", "172.16.0.1", "172.31.255.254",
                              "169.254.10.1", "224.0.0.251", "239.255.255.250"})
        EXPECT_FALSE(covered(local)) << local;
    for (const char *remote : {"0.0.0.1", "8.8.8.8", "9.255.255.255", "11.0.0.0", "172.15.255.255", "172.32.0.0",
                               "192.167.255.255", "192.169.0.0", "203.0.113.7", "240.0.0.1", "255.255.255.255"})
        EXPECT_TRUE(covered(remote)) << remote;
    // The remaining space must be covered by at most 40 merged CIDR blocks.
    EXPECT_LE(selectors.size(), 40);  // CIDR blocks merged, not one per address range
    // false gives only the default route.
    EXPECT_EQ(StrongSwanProfile::remoteTrafficSelectors(false), QList<QByteArray>{"0.0.0.0/0"});
}
