#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "JourneyFixture.h"
#include "core/tokens/KeyChainStorage.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tools/servicesim/modules/SimSocket.h"
#include "tools/servicesim/modules/SimTokens.h"

// The profile as a signed-in user meets it: the referral link copied to the clipboard, then a
// logout that leaves no token behind: not in the secret store, not in the backup file, not on
// the user socket and not on any later request; and every tab shows the signed-out client.
TEST_F(JourneyFixture, ProfileCopyReferralLinkThenLogOutEverywhere)
{
    startClient();
    step(QStringLiteral("sign-in"));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("mainButtonTitle")); }, "the main button"));
    const QString signedOutTitle = textOf(QStringLiteral("mainButtonTitle"));
    signInThroughTheBrowser();
    SimSocket &socket = SimSocket::of(*sim);
    ASSERT_TRUE(waitFor([&] { return socket.authenticatedCount() == 1; }, "the user socket to open"));
    const QString backup = QDir(home.filePath(QStringLiteral("data"))).filePath(QStringLiteral("Tokens/tokens_backup.json"));
    const auto storedToken = [&] { return secrets().item(KeyChainStorage::service, QStringLiteral("access_token")); };
    ASSERT_TRUE(waitFor([&] { return storedToken().has_value() && QFile::exists(backup); }, "the tokens to be stored"));

    step(QStringLiteral("referral-link"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-person.circle")));
    ASSERT_TRUE(click(QStringLiteral("profileTab-1")));
    QString link;
    ASSERT_TRUE(waitFor([&] { return !(link = textOf(QStringLiteral("referralLinkText"))).isEmpty(); }, "the referral link"));
    QGuiApplication::clipboard()->setText(QStringLiteral("something copied before"));
    ASSERT_TRUE(click(QStringLiteral("referralLinkField")));
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == link; }, "the clipboard to hold the link"));

    step(QStringLiteral("logged-out"));
    ASSERT_TRUE(click(QStringLiteral("logoutButton")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("profileSignedOutSidebar")); },
                        "the profile to show the signed-out sidebar"));
    ASSERT_TRUE(waitFor([&] { return !storedToken().has_value(); }, "the access token to leave the secret store"));
    EXPECT_FALSE(secrets().item(KeyChainStorage::service, QStringLiteral("refresh_token")).has_value());
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(backup); }, "the backup file to go"));
    EXPECT_TRUE(waitFor([&] { return socket.openCount() == 0; }, "the user socket to close"));
    // the logout's own request may still carry the token it gives up; nothing after it may
    const qsizetype requestsAtLogout = sim->requests().size();

    step(QStringLiteral("settings-signed-out"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-gear")));
    EXPECT_TRUE(waitFor([&] { return window().shows(QStringLiteral("signedOutNotice")); }, "settings to show it is signed out"));

    step(QStringLiteral("statistics-signed-out"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-bolt.horizontal.icloud")));
    EXPECT_TRUE(waitFor([&] { return window().shows(QStringLiteral("signedOutContent")); }, "statistics to show it is signed out"));

    step(QStringLiteral("map-signed-out"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-globe.americas.fill")));
    EXPECT_TRUE(waitFor([&] { return textOf(QStringLiteral("mainButtonTitle")) == signedOutTitle; },
                        "the main button to show its signed-out title"));
    // what the client asks from here on, it asks without a token: a while passes for its timers,
    // then the main button asks for the sign-in page again
    jump(std::chrono::minutes(30));
    const qsizetype signInLinks = sim->requests(QStringLiteral("/v1/auth-links")).size();
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return sim->requests(QStringLiteral("/v1/auth-links")).size() > signInLinks; },
                        "the sign-in page to be asked for"));
    const QList<SimRequest> all = sim->requests();
    for (qsizetype i = requestsAtLogout; i < all.size(); ++i)
        EXPECT_FALSE(all[i].hasHeader("Authorization")) << all[i].method.toStdString() << " " << all[i].path.toStdString();
    EXPECT_EQ(socket.authenticatedCount(), 0);
}
