/*
 * Tests the token tool's actions on an in-memory keychain, a real backup file in a temporary
 * folder, counting doubles for state, auth and statistics, and a manual clock. It reads what each
 * action prints from a captured console. The fixture seeds both copies and builds a new actions
 * object for each run. run clears the console and settles the clock until the action's task ends,
 * so each call returns that action's lines alone. Tables pin each action's exact transcript for
 * each state of the copies, and show how token text is cut to twenty user-perceived characters.
 * Further tests cover side effects, failing copies, the recovery test's half-second wait, and
 * actions that overlap or outlive their view model.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/scenes/testtools/TokenDebugActions.h"
#include "app/scenes/testtools/TokenDebugViewModel.h"
#include "core/tokens/TokenFileStorage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "TokenToolDoubles.h"

using namespace Qt::StringLiterals;
using Type = TokenDebugActionType;

namespace {

// 45 characters: longer than the 20 the console shows
const QString accessToken = u"eyJhbGciOiJIUzI1NiJ9.payload-of-the-access"_s;
// 29 characters, also more than the 20 shown, so a suffix on it stays hidden too.
const QString refreshToken = u"rt-0123456789abcdefghijklmnop"_s;
// Only the keychain copy has an email, which lets the info output tell the two copies apart.
const TokenDataModel keychainTokens{accessToken, refreshToken, std::nullopt, u"user@example.com"_s};
const TokenDataModel fileTokens{accessToken, refreshToken, std::nullopt, std::nullopt};

// The token's first twenty characters followed by an ellipsis, as tokenText prints them.
const QString shownAccess = u"   - accessToken: present (eyJhbGciOiJIUzI1NiJ9...)"_s;
const QString shownRefresh = u"   - refreshToken: present (rt-0123456789abcdefg...)"_s;

// The token tool on an in-memory keychain copy and the real backup file, reporting to a captured
// console; time moves only when the test moves it.
class TokenToolTest : public testing::Test
{
protected:
    TokenToolTest()
    {
        keychain->tokens = keychainTokens;
        // The backup file is really written to disk, so garbleFile can overwrite it.
        file->saveTokens(fileTokens);
    }

    // The actions and the view model receive these same doubles, so tests can inspect them after
    // an action has run.
    TokenDebugServices services() { return {keychain, file, state, auth, statistics}; }
    std::shared_ptr<const TokenDebugActions> actions()
    {
        // Each call builds a new actions object on the same services and clock.
        return std::make_shared<const TokenDebugActions>(services(), clock);
    }
    // Runs one action to its end; its console lines.
    QStringList run(Type type)
    {
        // Cleared first so the returned lines belong only to this action.
        console.clear();
        // Settles the manual clock until the task ends. The outcome is not ok if the task never
        // ends or lets a failure out.
        const auto outcome = clock.settle(TokenDebugActions::run(actions(), type));
        EXPECT_TRUE(outcome.ok()) << "the action did not end, or let a failure out";
        return console.lines();
    }
    // Damages the backup file so that reading it throws.
    void garbleFile()
    {
        QFile backup(file->filePath());
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncated JSON with a number where the token string belongs.
        backup.write("{\"accessToken\": 7");
    }

    LogCapture console{"varnhold.testtools"};
    ManualClock clock;
    QTemporaryDir home;
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>(clock);
    std::shared_ptr<TokenFileStorage> file = std::make_shared<TokenFileStorage>(home.path());
    std::shared_ptr<CountingStateService> state = std::make_shared<CountingStateService>(clock);
    std::shared_ptr<FakeAuthService> auth = std::make_shared<FakeAuthService>();
    std::shared_ptr<RecordingStatisticsAPI> statistics = std::make_shared<RecordingStatisticsAPI>();
};

// --- what each action prints, by the state of the two copies ---

struct TranscriptCase
{
    const char *name;
    Type type;
    // When false, the keychain copy is reset before the action runs.
    bool keychainCopy;
    // When false, the backup file is deleted before the action runs.
    bool fileCopy;
    // The exact console lines, in order.
    QStringList lines;
};

class TokenToolTranscript : public TokenToolTest, public testing::WithParamInterface<TranscriptCase>
{};

TEST_P(TokenToolTranscript, PrintsTheActionsLinesVerbatim)
{
    const TranscriptCase &c = GetParam();
    // Both copies start seeded, so each case only removes the copies it marks as absent.
    if (!c.keychainCopy)
        keychain->tokens.reset();
    if (!c.fileCopy)
        file->deleteTokens();
    EXPECT_EQ(run(c.type), c.lines);
}

// The keychain section comes first, then the file section. The file copy gets no recovery line and
// prints its missing email as nil.
const QStringList infoBothCopies{
    u"\n📋 === Token Info ==="_s,
    u"✅ Keychain:"_s,
    shownAccess,
    shownRefresh,
    u"   - recoveryToken: not stored in Keychain (stored in file)"_s,
    u"   - email: user@example.com"_s,
    u"✅ File:"_s,
    shownAccess,
    shownRefresh,
    u"   - email: nil"_s,
    u"===================\n"_s,
};

// Several cases remove copies yet expect the same fixed lines as with both present, showing that
// those actions print the same text whatever they found.
INSTANTIATE_TEST_SUITE_P(TestTools, TokenToolTranscript, testing::Values(
    TranscriptCase{"stateRequest", Type::stateRequest, true, true, {u"🔄 State request completed"_s}},
    TranscriptCase{"refreshWithoutTokens", Type::refreshToken, false, false, {u"🔄 Token refresh completed"_s}},
    TranscriptCase{"clearTokens", Type::clearTokens, true, true, {u"🗑️ Tokens cleared"_s}},
    TranscriptCase{"clearKeychainOnly", Type::clearKeychainOnly, true, true,
                   {u"🗑️ Tokens cleared from Keychain only (file preserved)"_s}},
    TranscriptCase{"clearFileOnlyWithoutFile", Type::clearFileOnly, true, false,
                   {u"🗑️ Tokens cleared from file only (Keychain preserved)"_s}},
    TranscriptCase{"corruptAccess", Type::corruptAccessToken, true, true, {u"💥 Access token corrupted"_s}},
    TranscriptCase{"corruptAccessWithoutKeychain", Type::corruptAccessToken, false, true,
                   {u"💥 Access token corrupted"_s}},
    TranscriptCase{"corruptRefreshWithoutKeychain", Type::corruptRefreshToken, false, false,
                   {u"💥 Refresh token corrupted"_s}},
    TranscriptCase{"statistics", Type::statisticsRequest, true, false,
                   {u"📊 Starting statistics request..."_s, u"📊 Statistics request completed"_s}},
    TranscriptCase{"statisticsWithoutKeychain", Type::statisticsRequest, false, true,
                   {u"📊 Starting statistics request..."_s, u"📊 Statistics request completed"_s}},
    TranscriptCase{"infoBothCopies", Type::showTokenInfo, true, true, infoBothCopies},
    TranscriptCase{"infoFileOnly", Type::showTokenInfo, false, true,
                   {u"\n📋 === Token Info ==="_s, u"❌ Keychain: No tokens"_s, u"✅ File:"_s, shownAccess, shownRefresh,
                    u"   - email: nil"_s, u"===================\n"_s}},
    TranscriptCase{"infoKeychainOnly", Type::showTokenInfo, true, false,
                   {u"\n📋 === Token Info ==="_s, u"✅ Keychain:"_s, shownAccess, shownRefresh,
                    u"   - recoveryToken: not stored in Keychain (stored in file)"_s,
                    u"   - email: user@example.com"_s, u"❌ File: No tokens"_s, u"===================\n"_s}},
    TranscriptCase{"infoNoCopies", Type::showTokenInfo, false, false,
                   {u"\n📋 === Token Info ==="_s, u"❌ Keychain: No tokens"_s, u"❌ File: No tokens"_s,
                    u"===================\n"_s}},
    TranscriptCase{"recoveryWithoutFile", Type::testRecovery, true, false,
                   {u"\n🔄 === Testing Backup Sync ==="_s, u"📁 Tokens from file: nil"_s,
                    u"❌ No tokens available in file"_s, u"===================\n"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- what the actions do to the copies and the services ---

TEST_F(TokenToolTest, CorruptingTwiceDoublesTheSuffixAndLeavesTheRestAlone)
{
    // Corrupting appends the suffix to whatever is stored, so a second run appends it again.
    run(Type::corruptAccessToken);
    run(Type::corruptAccessToken);
    ASSERT_TRUE(keychain->tokens);
    EXPECT_EQ(keychain->tokens->accessToken, accessToken + u"_CORRUPTED_CORRUPTED"_s);
    EXPECT_EQ(keychain->tokens->refreshToken, refreshToken);
    EXPECT_EQ(keychain->tokens->email, keychainTokens.email);
    // Corruption changes only the keychain copy; the file copy stays as seeded.
    EXPECT_EQ(file->getTokens(), fileTokens);

    run(Type::corruptRefreshToken);
    EXPECT_EQ(keychain->tokens->refreshToken, refreshToken + u"_CORRUPTED"_s);
    EXPECT_EQ(keychain->tokens->accessToken, accessToken + u"_CORRUPTED_CORRUPTED"_s);
    // past 20 characters the suffix never shows: both copies read the same
    const QStringList info = run(Type::showTokenInfo);
    // The suffixes lie past the twentieth character, so the printed info matches that of the
    // undamaged tokens.
    EXPECT_EQ(info, infoBothCopies);
}

TEST_F(TokenToolTest, ClearingTouchesOnlyTheNamedCopy)
{
    run(Type::clearFileOnly);
    EXPECT_EQ(keychain->tokens, keychainTokens);
    EXPECT_EQ(file->getTokens(), std::nullopt);

    file->saveTokens(fileTokens);
    // Despite its name, clearTokens removes only the keychain copy; the file survives.
    run(Type::clearTokens);
    EXPECT_EQ(keychain->tokens, std::nullopt);
    EXPECT_EQ(file->getTokens(), fileTokens);
}

TEST_F(TokenToolTest, StatisticsRequestSendsTheKeychainTokenThenRefreshesTheStateUnawaited)
{
    run(Type::corruptAccessToken);
    // A one-second latency keeps the state refresh running after the statistics action has ended.
    state->latency = 1s;
    const QStringList lines = run(Type::statisticsRequest);
    EXPECT_EQ(lines.last(), u"📊 Statistics request completed"_s);
    // The statistics call received the corrupted token that was read from the keychain.
    EXPECT_EQ(statistics->accessTokens, QStringList{accessToken + u"_CORRUPTED"_s});
    // the refresh started, and the action ended without waiting for it
    EXPECT_EQ(state->refreshes, 1);
    // Started but not finished, so the action ended without waiting for the refresh.
    EXPECT_EQ(state->finished, 0);
    clock.advance(1s);
    EXPECT_TRUE(clock.settleUntil([&] { return state->finished == 1; }));
}

TEST_F(TokenToolTest, AFailedStatisticsRequestStillRefreshesAndCloses)
{
    // The closing line still prints when the request fails, and the state refresh still starts.
    statistics->fails = true;
    EXPECT_EQ(run(Type::statisticsRequest),
              (QStringList{u"📊 Starting statistics request..."_s, u"📊 Statistics request completed"_s}));
    EXPECT_EQ(state->refreshes, 1);
}

TEST_F(TokenToolTest, WithoutAKeychainCopyNoStatisticsRequestAndNoRefreshStart)
{
    keychain->tokens.reset();
    // With no keychain copy there is no token to send. Neither the request nor the refresh starts,
    // although the table shows both lines still print.
    run(Type::statisticsRequest);
    EXPECT_TRUE(statistics->accessTokens.isEmpty());
    EXPECT_EQ(state->refreshes, 0);
}

TEST_F(TokenToolTest, StateAndTokenRequestsCallTheirServicesOnce)
{
    run(Type::stateRequest);
    run(Type::refreshToken);
    EXPECT_EQ(state->refreshes, 1);
    EXPECT_EQ(auth->refreshes, 1);
}

// A keychain whose every call fails and a backup file that cannot be decoded: only the two
// corruptions print an error; the rest read as no copy, and every closing line follows.
TEST_F(TokenToolTest, FailingCopiesNeverStopAnAction)
{
    // Reads and deletes fail, while saves still succeed.
    keychain->failReads = keychain->failDeletes = true;
    garbleFile();
    // Built from the same error kind and code the expected lines should carry, so the wording
    // comes from the error class itself.
    const QString readError = QString::fromUtf8(KeychainError(KeychainError::readError, -25300).what());

    EXPECT_EQ(run(Type::corruptAccessToken),
              (QStringList{u"Error corrupting access token: "_s + readError, u"💥 Access token corrupted"_s}));
    EXPECT_EQ(run(Type::corruptRefreshToken),
              (QStringList{u"Error corrupting refresh token: "_s + readError, u"💥 Refresh token corrupted"_s}));
    EXPECT_EQ(run(Type::showTokenInfo), (QStringList{u"\n📋 === Token Info ==="_s, u"❌ Keychain: No tokens"_s,
                                                    u"❌ File: No tokens"_s, u"===================\n"_s}));
    EXPECT_EQ(run(Type::testRecovery),
              (QStringList{u"\n🔄 === Testing Backup Sync ==="_s, u"📁 Tokens from file: nil"_s,
                           u"❌ No tokens available in file"_s, u"===================\n"_s}));
    // The failed delete prints no error line.
    EXPECT_EQ(run(Type::clearTokens), QStringList{u"🗑️ Tokens cleared"_s});
    EXPECT_EQ(run(Type::statisticsRequest),
              (QStringList{u"📊 Starting statistics request..."_s, u"📊 Statistics request completed"_s}));
}

TEST_F(TokenToolTest, AFailedKeychainWritePrintsTheErrorAndKeepsTheCopy)
{
    keychain->failSaves = true;
    // Only the save fails. The read succeeds, so the corruption gets as far as the write.
    const QString saveError = QString::fromUtf8(KeychainError(KeychainError::saveError, -25299).what());
    EXPECT_EQ(run(Type::corruptRefreshToken),
              (QStringList{u"Error corrupting refresh token: "_s + saveError, u"💥 Refresh token corrupted"_s}));
    // The failed save leaves the stored copy as it was.
    EXPECT_EQ(keychain->tokens, keychainTokens);
}

TEST_F(TokenToolTest, RecoveryWithAFileWithoutAnAccessTokenStopsBeforeDeleting)
{
    // An empty access token counts as no tokens, so recovery stops before touching the keychain.
    file->saveTokens(TokenDataModel{QString(), refreshToken, std::nullopt, std::nullopt});
    EXPECT_EQ(run(Type::testRecovery),
              (QStringList{u"\n🔄 === Testing Backup Sync ==="_s, u"📁 Tokens from file: present"_s,
                           u"❌ No tokens available in file"_s, u"===================\n"_s}));
    // No deletion was even attempted.
    EXPECT_EQ(keychain->deletions, 0);
    EXPECT_EQ(keychain->tokens, keychainTokens);
}

// --- the recovery test's wait ---

const QStringList recoveryOpening{u"\n🔄 === Testing Backup Sync ==="_s, u"📁 Tokens from file: present"_s,
                                  u"🗑️ Deleting tokens from Keychain (file preserved)..."_s};

TEST_F(TokenToolTest, RecoveryWaitsHalfASecondThenReportsAKeychainCopyThatWasNotRestored)
{
    // Keeps the task running across clock steps so the test can inspect it mid-run.
    RunningTasks tasks;
    const auto outcome = tasks.start(TokenDebugActions::run(actions(), Type::testRecovery));
    // The three opening lines print before the wait, and by then the keychain copy is already
    // deleted.
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 3; }));
    EXPECT_EQ(console.lines(), recoveryOpening);
    EXPECT_EQ(keychain->tokens, std::nullopt);

    // At 499 ms the check has not yet run; one more millisecond reaches the 500 ms mark.
    clock.advance(499ms);
    EXPECT_EQ(console.lines().size(), 3) << "the check came before half a second passed";
    clock.advance(1ms);
    ASSERT_TRUE(clock.settleUntil([&] { return outcome->finished; }));
    EXPECT_EQ(console.lines().mid(3), (QStringList{u"🔄 Checking if tokens are restored from file to Keychain..."_s,
                                                   u"⚠️ Tokens not found in Keychain after sync"_s,
                                                   u"✅ Tokens still present in file backup"_s,
                                                   u"===================\n"_s}));
    EXPECT_EQ(keychain->tokens, std::nullopt);
}

TEST_F(TokenToolTest, RecoveryReportsAKeychainCopyRestoredDuringTheWait)
{
    RunningTasks tasks;
    const auto outcome = tasks.start(TokenDebugActions::run(actions(), Type::testRecovery));
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 3; }));
    // what the auth service's synchronisation does meanwhile
    clock.advance(200ms);
    keychain->tokens = TokenDataModel{accessToken, QString(), std::nullopt, std::nullopt};
    file->deleteTokens();
    // 200 + 300 completes the 500 ms wait.
    clock.advance(300ms);
    ASSERT_TRUE(clock.settleUntil([&] { return outcome->finished; }));
    // The restored copy's refresh token is empty, so it prints "empty" rather than "present".
    EXPECT_EQ(console.lines().mid(3), (QStringList{u"🔄 Checking if tokens are restored from file to Keychain..."_s,
                                                   u"✅ Tokens restored to Keychain from file backup"_s,
                                                   u"   - accessToken: present"_s, u"   - refreshToken: empty"_s,
                                                   u"⚠️ Tokens not found in file after sync"_s,
                                                   u"===================\n"_s}));
}

TEST_F(TokenToolTest, TwoQuickRecoveryTapsInterleaveAndBothDelete)
{
    TokenDebugViewModel viewModel(services(), clock);
    // Two taps start two tasks that run together rather than one after the other.
    viewModel.handleAction(Type::testRecovery);
    viewModel.handleAction(Type::testRecovery);
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 6; }));
    EXPECT_EQ(console.lines(), recoveryOpening + recoveryOpening);
    // Each task deleted the keychain copy after printing its opening lines.
    EXPECT_EQ(keychain->deletions, 2);

    // One advance ends both waits, because both started at the same clock time.
    clock.advance(500ms);
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 14; }));
    const QStringList closing{u"🔄 Checking if tokens are restored from file to Keychain..."_s,
                              u"⚠️ Tokens not found in Keychain after sync"_s,
                              u"✅ Tokens still present in file backup"_s, u"===================\n"_s};
    EXPECT_EQ(console.lines().mid(6), closing + closing);
}

// Two different rows tapped in a row run side by side: the second one's lines come while the
// first still waits for its keychain read.
TEST_F(TokenToolTest, ActionsAreNotSerialised)
{
    // Each keychain read takes 100 ms, so the info action stalls after its header.
    keychain->readLatency = 100ms;
    TokenDebugViewModel viewModel(services(), clock);
    viewModel.handleAction(Type::showTokenInfo);
    viewModel.handleAction(Type::clearFileOnly);
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 2; }));
    // The file clear completes while the info action waits, so its line comes second.
    EXPECT_EQ(console.lines(), (QStringList{u"\n📋 === Token Info ==="_s,
                                            u"🗑️ Tokens cleared from file only (Keychain preserved)"_s}));
    clock.advance(100ms);
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 9; }));
    EXPECT_EQ(console.lines().at(7), u"❌ File: No tokens"_s);
}

TEST_F(TokenToolTest, AnActionStillRunningWhenItsSheetClosesPrintsItsClosingLineButKeepsNoService)
{
    // Two seconds of latency keep the state request running after its view model is gone.
    state->latency = 2s;
    auto viewModel = std::make_unique<TokenDebugViewModel>(services(), clock);
    viewModel->handleAction(Type::stateRequest);
    ASSERT_TRUE(clock.settleUntil([&] { return state->refreshes == 1; }));
    // Destroying the view model must not leave the running action holding its service.
    viewModel.reset();
    // the container (here the test) alone keeps the service: it would go with the container
    EXPECT_EQ(state.use_count(), 1) << "the action under way kept its service";

    clock.advance(2s);
    // The orphaned action still finishes and prints its closing line.
    ASSERT_TRUE(clock.settleUntil([&] { return console.lines().size() == 1; }));
    EXPECT_EQ(console.lines(), QStringList{u"🔄 State request completed"_s});
}

// --- the token text ---

struct TokenTextCase
{
    const char *name;
    QString token;
    QString expected;
};

class TokenText : public testing::TestWithParam<TokenTextCase>
{};

TEST_P(TokenText, ShowsAtMostTwentyUserPerceivedCharacters)
{
    // An empty token prints "empty". Any other token prints "present" with at most its first
    // twenty characters and an ellipsis, and the ellipsis appears even when the token is shorter.
    EXPECT_EQ(TokenDebugActions::tokenText(GetParam().token), GetParam().expected);
}

// Counting is by user-perceived character: a flag and a letter with a combining mark each count
// once, so the cut never splits one. For example, 2 flags plus a to r make 20.
INSTANTIATE_TEST_SUITE_P(TestTools, TokenText, testing::Values(
    TokenTextCase{"empty", QString(), u"empty"_s},
    TokenTextCase{"eightCharacters", u"abcdefgh"_s, u"present (abcdefgh...)"_s},
    TokenTextCase{"exactlyTwenty", u"abcdefghijklmnopqrst"_s, u"present (abcdefghijklmnopqrst...)"_s},
    TokenTextCase{"twentyOne", u"abcdefghijklmnopqrstu"_s, u"present (abcdefghijklmnopqrst...)"_s},
    // a flag is two code points (four UTF-16 units) and one character
    TokenTextCase{"flags", u"🇩🇪🇫🇷abcdefghijklmnopqrstuvwxyz"_s, u"present (🇩🇪🇫🇷abcdefghijklmnopqr...)"_s},
    TokenTextCase{"combiningMarks", u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
                                    u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"_s,
                  u"present (e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
                  u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301...)"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TokenDebugRows, TenRowsInDisplayOrderWithTheirSymbols)
{
    // all() returns the ten rows in the order the sheet shows them.
    const QList<TokenDebugAction> rows = TokenDebugAction::all();
    QList<Type> types;
    QStringList icons;
    for (const TokenDebugAction &row : rows) {
        types.append(row.type);
        icons.append(row.icon);
    }
    EXPECT_EQ(types, (QList<Type>{Type::stateRequest, Type::refreshToken, Type::clearTokens, Type::corruptAccessToken,
                                  Type::corruptRefreshToken, Type::statisticsRequest, Type::showTokenInfo,
                                  Type::clearKeychainOnly, Type::clearFileOnly, Type::testRecovery}));
    // Icon names are checked in row order, one for each action.
    EXPECT_EQ(icons, (QStringList{u"info.circle"_s, u"arrow.clockwise"_s, u"trash"_s, u"exclamationmark.triangle"_s,
                                  u"exclamationmark.triangle.fill"_s, u"chart.bar"_s, u"doc.text"_s, u"key.fill"_s,
                                  u"doc.badge.minus"_s, u"arrow.triangle.2.circlepath"_s}));
    // Spot checks of two titles by row index.
    EXPECT_EQ(rows.at(5).title, u"Statistics Request"_s);
    EXPECT_EQ(rows.at(9).title, u"Test Recovery"_s);
}

} // namespace
