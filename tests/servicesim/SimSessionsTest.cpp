/*
 * Tests that SimTokens keeps sessions across restarts when it is given a state folder. Tokens are
 * handed out, restartSim restarts the service on the same folder, and the restarted service is
 * asked whether it still takes them. Parameterised cases cover refresh tokens, sign-in codes,
 * recovery tokens and access tokens, each unused, spent, revoked or expired. Other tests check
 * that a reuse is counted and that the user id stays the same. They also check that nothing
 * persists without a folder and that sessions.json is private to its owner. A damaged file is
 * logged, and the service then starts empty while the local account still signs in.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

const QString email = QStringLiteral("user@example.com");

// The local service with a state folder: restarted on it, it still knows what it handed out.
class SimSessionsTest : public SimFixture
{
protected:
    // Starts the service on the state folder before every test, so what it hands out is kept in
    // that folder.
    void SetUp() override
    {
        ASSERT_TRUE(state.isValid());
        restartSim(state.path());
    }
    SimTokens &tokens() { return SimTokens::of(*sim); }
    // The file in which the service keeps its sessions inside the state folder.
    QString sessionsFile() const { return QDir(state.path()).filePath(QStringLiteral("sessions.json")); }

    QTemporaryDir state;
};

struct RestartCase
{
    const char *name;
    // What a client holds from the service before it stops.
    QString (*handOut)(SimTokens &tokens);
    // Whether the restarted service takes it.
    bool (*taken)(SimTokens &tokens, const QString &held);
    // What `taken` must return after the restart.
    bool expected;
};

class Restarts : public SimSessionsTest, public testing::WithParamInterface<RestartCase> {};

// `held` selects which token of the set to return; for example, &TokenSet::refreshToken returns
// the new refresh token.
QString signedIn(SimTokens &tokens, QString SimTokens::TokenSet::*held)
{
    // A fresh sign-in code is exchanged at once; the optional result is dereferenced without a
    // check.
    return (*tokens.exchange(tokens.issueSignInCode(email), {})).*held;
}

bool refreshes(SimTokens &tokens, const QString &refreshToken)
{
    return tokens.refresh(refreshToken).has_value();
}

bool exchanges(SimTokens &tokens, const QString &code)
{
    return tokens.exchange(code, {}).has_value();
}

bool authorises(SimTokens &tokens, const QString &accessToken)
{
    return tokens.accountForAccessToken(accessToken).has_value();
}

} // namespace

TEST_P(Restarts, ATokenStaysValidUntilItExpiresOrIsUsed)
{
    const QString held = GetParam().handOut(tokens());
    restartSim(state.path());
    EXPECT_EQ(GetParam().taken(tokens(), held), GetParam().expected);
}

// Each case hands a token out before the restart and tries it with `taken` after the restart.
INSTANTIATE_TEST_SUITE_P(Sessions, Restarts, testing::Values(
    RestartCase{"unusedRefreshToken", [](SimTokens &t) { return signedIn(t, &SimTokens::TokenSet::refreshToken); },
                refreshes, true},
    RestartCase{"spentRefreshToken", [](SimTokens &t) {
        const QString refreshToken = signedIn(t, &SimTokens::TokenSet::refreshToken);
        // Refreshing spends the token, so after the restart it no longer refreshes.
        t.refresh(refreshToken);
        return refreshToken;
    }, refreshes, false},
    RestartCase{"revokedRefreshToken", [](SimTokens &t) {
        const QString refreshToken = signedIn(t, &SimTokens::TokenSet::refreshToken);
        // Revokes every refresh token, this one included.
        t.revokeRefreshTokens();
        return refreshToken;
    }, refreshes, false},
    RestartCase{"unusedSignInCode", [](SimTokens &t) { return t.issueSignInCode(email); }, exchanges, true},
    RestartCase{"spentSignInCode", [](SimTokens &t) {
        const QString code = t.issueSignInCode(email);
        t.exchange(code, {});
        return code;
    }, exchanges, false},
    RestartCase{"recoveryToken", [](SimTokens &t) { return signedIn(t, &SimTokens::TokenSet::recoveryToken); },
                exchanges, true},
    RestartCase{"unexpiredAccessToken", [](SimTokens &t) { return signedIn(t, &SimTokens::TokenSet::accessToken); },
                authorises, true},
    RestartCase{"expiredAccessToken", [](SimTokens &t) {
        const QString accessToken = signedIn(t, &SimTokens::TokenSet::accessToken);
        // Every access token expires, so this one no longer authorises after the restart.
        t.expireAccessTokens();
        return accessToken;
    }, authorises, false},
    RestartCase{"revokedAccessToken", [](SimTokens &t) {
        const QString accessToken = signedIn(t, &SimTokens::TokenSet::accessToken);
        t.revoke(accessToken);
        return accessToken;
    }, authorises, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SimSessionsTest, ARefreshTokenSpentBeforeARestartCountsAsReusedAfterIt)
{
    const QString refreshToken = signedIn(tokens(), &SimTokens::TokenSet::refreshToken);
    // The token is spent before the restart.
    tokens().refresh(refreshToken);
    restartSim(state.path());
    EXPECT_FALSE(tokens().refresh(refreshToken).has_value());
    // Trying it again after the restart fails and counts as exactly one reuse.
    EXPECT_EQ(tokens().spentRefreshTokenReuses(), 1);
}

TEST_F(SimSessionsTest, TheAccountKeepsItsUserIdAcrossRestarts)
{
    signedIn(tokens(), &SimTokens::TokenSet::accessToken);
    // The account exists after the sign-in; its id is read through the optional without a check.
    const QString userId = tokens().account(email)->userId;
    restartSim(state.path());
    EXPECT_EQ(tokens().account(email)->userId, userId);
}

TEST_F(SimSessionsTest, WithoutAStateFolderARestartForgetsEverySession)
{
    // Restarting without a path drops the state folder, so nothing is written to it.
    restartSim();
    const QString refreshToken = signedIn(tokens(), &SimTokens::TokenSet::refreshToken);
    restartSim();
    EXPECT_FALSE(tokens().refresh(refreshToken).has_value());
    // Besides the token being forgotten, no sessions file appears in the folder.
    EXPECT_FALSE(QFile::exists(sessionsFile()));
}

TEST_F(SimSessionsTest, TheFileIsTheOwnersAlone)
{
    signedIn(tokens(), &SimTokens::TokenSet::refreshToken);
    // Masks the group and other read and write bits, which must all be clear.
    EXPECT_EQ(QFile::permissions(sessionsFile()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

namespace {

struct DamageCase
{
    const char *name;
    // Damages the file at the given path.
    void (*damage)(const QString &path);
    // The text expected in the service's log.
    const char *reported;
};

class DamagedFiles : public SimSessionsTest, public testing::WithParamInterface<DamageCase> {};

void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate clears the old content first. The ASSERT returns only from this helper.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST_P(DamagedFiles, AreReportedAndTheServiceStartsEmpty)
{
    const QString refreshToken = signedIn(tokens(), &SimTokens::TokenSet::refreshToken);
    GetParam().damage(sessionsFile());
    // The capture starts before the restart so that warnings logged while loading are caught.
    const LogCapture log("varnhold.servicesim");
    restartSim(state.path());
    // The damaged file is not loaded, so the token handed out earlier is gone.
    EXPECT_FALSE(tokens().refresh(refreshToken).has_value());
    EXPECT_TRUE(log.contains(QString::fromLatin1(GetParam().reported))) << log.warnings().join('\n').toStdString();
    // the local account still signs in
    EXPECT_TRUE(tokens().exchange(tokens().issueSignInCode(email), {}).has_value());
}

INSTANTIATE_TEST_SUITE_P(Sessions, DamagedFiles, testing::Values(
    DamageCase{"cutShort", [](const QString &path) { overwrite(path, R"({"refresh":{"abc)"); }, "is damaged"},
    DamageCase{"notAnObject", [](const QString &path) { overwrite(path, "[1, 2]"); }, "is damaged"},
    DamageCase{"unreadable", [](const QString &path) {
        ASSERT_TRUE(QFile::remove(path));
        // Opening a folder as a file fails, which is reported as "cannot read".
        ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file was
    }, "cannot read"}),
    [](const auto &info) { return std::string(info.param.name); });
