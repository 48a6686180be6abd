/*
 * Tests how AuthService keeps the keychain and the backup file in step and how stored tokens drive
 * sign-in. A parameterised table covers syncTokens for each mix of keychain and file copies.
 * Further tests cover the start-up check, refreshes after sign-in and after a service restart,
 * overlapping refreshes and a failed refresh. inodeOf compares the backup file's inode before and
 * after a sync, so a file written anew counts as rewritten while one left alone keeps its inode.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "AuthServiceFixture.h"

namespace {

using AuthServiceTokensTest = AuthServiceFixture;

// How the backup file is prepared: removed, left as signIn wrote it, holding the same tokens with
// another refresh token, or overwritten with text that is not JSON.
enum class FileCopy { absent, same, otherRefresh, unreadable };

struct SyncCase
{
    const char *name;
    bool inKeychain;
    FileCopy file;
    // Whether the sync must have replaced the backup file, judged by its inode.
    bool fileRewritten;
};

class SyncTokens : public AuthServiceFixture, public testing::WithParamInterface<SyncCase>
{
};

ino_t inodeOf(const QString &path)
{
    struct stat info{};
    // Yields 0 when stat fails. A missing file before the sync (0) and a written one after
    // (nonzero) therefore compare as different.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST_P(SyncTokens, TheKeychainWinsAndTheFileRestoresAMissingKeychainCopy)
{
    const auto &[name, inKeychain, file, fileRewritten] = GetParam();
    const SimTokens::TokenSet set = signIn();
    const TokenDataModel tokens{set.accessToken, set.refreshToken, std::nullopt, set.email};
    TokenDataModel other = tokens;
    // other differs only in its refresh token, so a sync must compare the whole model to notice
    // it.
    other.refreshToken = QStringLiteral("older");
    if (!inKeychain) {
        ASSERT_TRUE(awaitOutcome(keychain->deleteTokenDataModel()).ok());
    }
    switch (file) {
    case FileCopy::absent:
        backup->deleteTokens();
        break;
    case FileCopy::same:
        break;
    case FileCopy::otherRefresh:
        backup->saveTokens(other);
        break;
    case FileCopy::unreadable: {
        QFile garbage(backup->filePath());
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("not json");
        break;
    }
    }
    const ino_t before = inodeOf(backup->filePath());
    makeAuthService();
    ASSERT_TRUE(awaitOutcome(auth->syncTokens()).ok());

    const bool anyCopy = inKeychain || file == FileCopy::same || file == FileCopy::otherRefresh;
    // With no usable copy in the keychain or the file, the sync must leave both stores empty.
    if (!anyCopy) {
        EXPECT_FALSE(keychainTokens());
        EXPECT_FALSE(QFile::exists(backup->filePath()));
        return;
    }
    // The keychain copy wins when present; otherwise the file's copy is restored to the keychain.
    // In fileRestoresTheKeychain the file already holds other, so it keeps its inode.
    const TokenDataModel expected = inKeychain ? tokens : other;
    EXPECT_EQ(keychainTokens(), expected);
    EXPECT_EQ(backupTokens(), expected);
    EXPECT_EQ(inodeOf(backup->filePath()) != before, fileRewritten);
}

INSTANTIATE_TEST_SUITE_P(AuthService, SyncTokens, testing::Values(
    SyncCase{"identicalWritesNothing", true, FileCopy::same, false},
    SyncCase{"fileWithOtherRefreshTokenIsRewritten", true, FileCopy::otherRefresh, true},
    SyncCase{"missingFileIsWritten", true, FileCopy::absent, true},
    SyncCase{"unreadableFileIsRewritten", true, FileCopy::unreadable, true},
    SyncCase{"fileRestoresTheKeychain", false, FileCopy::otherRefresh, false},
    SyncCase{"bothAbsentStayAbsent", false, FileCopy::absent, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthServiceTokensTest, TheStartCheckSignsInWithStoredTokens)
{
    const SimTokens::TokenSet set = signIn();
    ASSERT_TRUE(awaitOutcome(keychain->deleteTokenDataModel()).ok()); // only the backup file has them
    settings->setIsAuthorized(true);
    makeAuthService();
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    ASSERT_TRUE(awaitOutcome(auth->checkAuthenticationStatus()).ok());
    EXPECT_TRUE(auth->isAuthorized());
    // The service was built with the flag on, so finding tokens publishes nothing new; the backup
    // copy is put back into the keychain and the scheduler is asked once.
    EXPECT_TRUE(authorized.isEmpty()) << "already signed in: no change to publish";
    EXPECT_EQ(auth->userName(), set.email);
    EXPECT_EQ(keychainTokens()->accessToken, set.accessToken);
    EXPECT_EQ(scheduler.calls.size(), 1);
}

TEST_F(AuthServiceTokensTest, TheStartCheckSignsOutWithoutTokensOrWithoutTheFlag)
{
    // The service has processed a token with the flag on, and then both copies are removed. The
    // check must then sign out: one authorization change, a cleared user name with one change, and
    // one socket disconnect.
    settings->setIsAuthorized(true);
    makeAuthService();
    auth->processToken(signIn().accessToken);
    ASSERT_TRUE(awaitOutcome(keychain->deleteTokenDataModel()).ok());
    backup->deleteTokens();
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    QSignalSpy named(auth.get(), &AuthServiceProtocol::userNameChanged);

    ASSERT_TRUE(awaitOutcome(auth->checkAuthenticationStatus()).ok());
    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_FALSE(settings->isAuthorized());
    EXPECT_EQ(authorized.size(), 1);
    EXPECT_FALSE(auth->userName());
    EXPECT_EQ(named.size(), 1);
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1);

    signIn(); // tokens, but the flag is off
    ASSERT_TRUE(awaitOutcome(auth->checkAuthenticationStatus()).ok());
    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_EQ(authorized.size(), 1);
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1) << "only a change disconnects";
    EXPECT_EQ(scheduler.calls.size(), 0);
}

TEST_F(AuthServiceTokensTest, ARefreshStoresNewTokensAndSignsIn)
{
    const SimTokens::TokenSet set = signIn();
    makeAuthService();
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    ASSERT_TRUE(awaitOutcome(auth->refreshToken()).ok());
    // The refresh replaces the refresh token and writes the same model to the keychain and the
    // backup file.
    EXPECT_NE(keychainTokens()->refreshToken, set.refreshToken);
    EXPECT_EQ(backupTokens(), keychainTokens());
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_EQ(authorized.size(), 1);
    EXPECT_EQ(auth->userName(), set.email);
    EXPECT_EQ(scheduler.calls.size(), 1);
}

// The service stopped and started again on its state folder, as the run command does between runs:
// the stored sign-in still refreshes.
TEST_F(AuthServiceTokensTest, ARefreshAfterTheServiceRestartedOnItsStateFolderKeepsTheUserSignedIn)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    // Each restart reuses the same state folder and then points the gateway list back at gateway
    // 0.
    const auto restart = [&] {
        restartSim(state.path());
        gateways.listed = {gatewayBase(0)};
        gateways.current = gatewayBase(0);
    };
    restart();
    const SimTokens::TokenSet set = signIn();
    restart();
    makeAuthService();
    ASSERT_TRUE(awaitOutcome(auth->refreshToken()).ok());
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_NE(keychainTokens()->refreshToken, set.refreshToken);
    EXPECT_EQ(handoffsStarted, 0) << "signed out by a refused refresh";
}

TEST_F(AuthServiceTokensTest, OverlappingRefreshesSendOneRefreshTokenOnceAndBothTakeUpTheOutcome)
{
    signIn();
    // One delayed refresh keeps the first call in flight while the second is asked for. Only one
    // request may go out, and no spent refresh token may be reused.
    sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.delay = 200ms, .times = 1});
    makeAuthService();
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    auto first = std::make_shared<Outcome<void>>();
    auto second = std::make_shared<Outcome<void>>();
    auto firstRun = detail::captureOutcome(auth->refreshToken(), first);
    auto secondRun = detail::captureOutcome(auth->refreshToken(), second);
    ASSERT_TRUE(waitUntil([&] { return first->finished && second->finished; }));
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
    EXPECT_EQ(serviceTokens().spentRefreshTokenReuses(), 0);
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_EQ(authorized.size(), 1) << "published on the change only";
    // Both callers take up the one outcome, so the scheduler is asked twice while
    // isAuthorizedChanged fires only once.
    EXPECT_EQ(scheduler.calls.size(), 2);
}

TEST_F(AuthServiceTokensTest, AFailedRefreshIsSilentAndChangesNothing)
{
    makeAuthService(); // nothing stored: the refresh goes out with empty tokens
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    // The refresh request is sent and fails, yet the outcome is ok, with no sign-in published and
    // no scheduling.
    EXPECT_TRUE(awaitOutcome(auth->refreshToken()).ok());
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_TRUE(authorized.isEmpty());
    EXPECT_EQ(scheduler.calls.size(), 0);
}
