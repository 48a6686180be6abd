/*
 * Runs the token tool's actions against weakly held services and reports each step through the
 * test-tools log. run keeps the actions object alive for the whole coroutine, and perform
 * dispatches on the type, ending most branches with a fixed completion line whatever happened.
 * Every service is re-locked through alive just before use, so one the container has released is
 * skipped, not kept alive. keychainCopy, fileCopy and deleteKeychainCopy turn any exception into
 * "no copy" or into nothing.
 */
#include "app/scenes/testtools/TokenDebugActions.h"

#include <exception>

#include "app/scenes/testtools/TestToolsLog.h"
#include "app/utilities/UserCharacters.h"
#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"

using namespace std::chrono_literals;

namespace {
// Ends the showTokenInfo and testRecovery reports; its trailing newline adds a blank line after
// them.
const QString closingLine = QStringLiteral("===================\n");
const QString corruptedSuffix = QStringLiteral("_CORRUPTED");
// Tokens are cut to this many user-perceived characters by tokenText; the remainder is never
// printed.
constexpr qsizetype shownTokenCharacters = 20;

// The service while its container still holds it; kept only until the next wait.
template <typename T>
T *alive(const std::weak_ptr<T> &service)
{
    // The shared pointer returned by lock() dies with this statement, so the raw pointer stays
    // valid only while some other owner keeps the service.
    return service.lock().get();
}

void print(const QString &line)
{
    qCInfo(lcTestTools).noquote() << line;
}

QString presence(const QString &token)
{
    // testRecovery uses this for the restored tokens, so it reports presence only and prints no
    // prefix.
    return token.isEmpty() ? QStringLiteral("empty") : QStringLiteral("present");
}

// The access-token, refresh-token and e-mail lines of one copy.
void printTokenLines(const TokenDataModel &tokens, bool withRecoveryLine)
{
    print(QStringLiteral("   - accessToken: ") + TokenDebugActions::tokenText(tokens.accessToken));
    print(QStringLiteral("   - refreshToken: ") + TokenDebugActions::tokenText(tokens.refreshToken));
    // Only the keychain block gets this line; the recovery token itself is never printed.
    if (withRecoveryLine)
        print(QStringLiteral("   - recoveryToken: not stored in Keychain (stored in file)"));
    // A missing e-mail prints as "nil".
    print(QStringLiteral("   - email: ") + tokens.email.value_or(QStringLiteral("nil")));
}
} // namespace

TokenDebugActions::TokenDebugActions(TokenDebugServices services, Clock &clock)
    : m_services(std::move(services))
    , m_clock(clock)
{
}

QCoro::Task<> TokenDebugActions::run(std::shared_ptr<const TokenDebugActions> actions, TokenDebugActionType type)
{
    // Awaiting through the parameter keeps the shared pointer alive until perform finishes, even
    // if the view model holding the other copy has gone.
    co_await actions->perform(type);
}

QString TokenDebugActions::tokenText(const QString &token)
{
    if (token.isEmpty())
        return QStringLiteral("empty");
    // Example: a 30-character token prints "present (" followed by its first 20 characters and
    // "...)"; a 12-character token prints all 12 before "...)".
    return QStringLiteral("present (") + leadingUserCharacters(token, shownTokenCharacters) + QStringLiteral("...)");
}

QCoro::Task<> TokenDebugActions::perform(TokenDebugActionType type) const
{
    // the closing line follows whatever the awaited operation did, a failure included
    switch (type) {
    case TokenDebugActionType::stateRequest:
        try {
            // Exceptions are swallowed so the completion line below still prints; a released state
            // service simply skips the refresh.
            if (StateServiceProtocol *state = alive(m_services.stateService))
                co_await state->refreshState();
        } catch (...) {
        }
        print(QStringLiteral("🔄 State request completed"));
        co_return;
    case TokenDebugActionType::refreshToken:
        try {
            if (AuthServiceProtocol *auth = alive(m_services.authService))
                co_await auth->refreshToken();
        } catch (...) {
        }
        print(QStringLiteral("🔄 Token refresh completed"));
        co_return;
    case TokenDebugActionType::clearTokens:
        // clearTokens and clearKeychainOnly run the same keychain deletion and differ only in
        // their report line; the file copy survives both.
        co_await deleteKeychainCopy();
        print(QStringLiteral("🗑️ Tokens cleared"));
        co_return;
    case TokenDebugActionType::corruptAccessToken:
        // true picks the access token, false the refresh token.
        co_await corruptToken(true);
        print(QStringLiteral("💥 Access token corrupted"));
        co_return;
    case TokenDebugActionType::corruptRefreshToken:
        co_await corruptToken(false);
        print(QStringLiteral("💥 Refresh token corrupted"));
        co_return;
    case TokenDebugActionType::statisticsRequest:
        co_await fetchStatistics();
        print(QStringLiteral("📊 Statistics request completed"));
        co_return;
    case TokenDebugActionType::clearKeychainOnly:
        co_await deleteKeychainCopy();
        print(QStringLiteral("🗑️ Tokens cleared from Keychain only (file preserved)"));
        co_return;
    case TokenDebugActionType::clearFileOnly:
        try {
            // deleteTokens is called synchronously, with no wait.
            if (TokenFileStorageProtocol *file = alive(m_services.tokenFileStorage))
                file->deleteTokens();
        } catch (...) {
        }
        print(QStringLiteral("🗑️ Tokens cleared from file only (Keychain preserved)"));
        co_return;
    case TokenDebugActionType::showTokenInfo:
        // showTokenInfo and testRecovery print their own reports, so no completion line follows
        // them.
        co_await showTokenInfo();
        co_return;
    case TokenDebugActionType::testRecovery:
        co_await testRecovery();
        co_return;
    }
}

QCoro::Task<> TokenDebugActions::corruptToken(bool accessToken) const
{
    QString failure;
    try {
        KeyChainStorageProtocol *keychain = alive(m_services.keychainStorage);
        // A keychain that has already gone ends without an error line, though perform still prints
        // its corrupted line.
        if (!keychain)
            co_return;
        const std::optional<TokenDataModel> tokens = co_await keychain->getTokenDataModel();
        // Re-locked after the read, because the pointer taken before the wait may refer to a
        // service released in the meantime.
        keychain = alive(m_services.keychainStorage);
        if (!tokens || !keychain)
            co_return;
        TokenDataModel corrupted = *tokens;
        (accessToken ? corrupted.accessToken : corrupted.refreshToken) += corruptedSuffix;
        // The saved copy loses its recovery token whatever the read returned.
        corrupted.recoveryToken.reset();
        co_await keychain->saveTokenDataModel(corrupted);
        // Returning here skips the error line, so only a thrown exception reaches the print below.
        co_return;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    print((accessToken ? QStringLiteral("Error corrupting access token: ")
                       : QStringLiteral("Error corrupting refresh token: "))
          + failure);
}

QCoro::Task<> TokenDebugActions::fetchStatistics() const
{
    print(QStringLiteral("📊 Starting statistics request..."));
    // Without a keychain copy no request is made, yet perform still prints its completed line.
    const std::optional<TokenDataModel> tokens = co_await keychainCopy();
    if (!tokens)
        co_return;
    try {
        // the reply is of no interest: the request is what is being tried
        if (StatisticsAPIServiceProtocol *statistics = alive(m_services.statisticsService))
            co_await statistics->fetchStatistics(tokens->accessToken);
    } catch (...) {
    }
    // The state refresh is handed to startDetached and not awaited here, so perform's completion
    // line does not wait for it.
    if (StateServiceProtocol *state = alive(m_services.stateService))
        startDetached(state->refreshState(), state, "test tool's state refresh");
}

QCoro::Task<> TokenDebugActions::showTokenInfo() const
{
    print(QStringLiteral("\n📋 === Token Info ==="));
    const std::optional<TokenDataModel> keychain = co_await keychainCopy();
    if (keychain) {
        print(QStringLiteral("✅ Keychain:"));
        // Passing true adds the line saying the recovery token lives in the file, for the keychain
        // block only.
        printTokenLines(*keychain, true);
    } else {
        print(QStringLiteral("❌ Keychain: No tokens"));
    }
    if (const std::optional<TokenDataModel> file = fileCopy()) {
        print(QStringLiteral("✅ File:"));
        printTokenLines(*file, false);
    } else {
        print(QStringLiteral("❌ File: No tokens"));
    }
    print(closingLine);
}

QCoro::Task<> TokenDebugActions::testRecovery() const
{
    print(QStringLiteral("\n🔄 === Testing Backup Sync ==="));
    // The file is read once up front; the final check reads it again to see whether it survived.
    const std::optional<TokenDataModel> file = fileCopy();
    print(QStringLiteral("📁 Tokens from file: ") + (file ? QStringLiteral("present") : QStringLiteral("nil")));
    // Both tokens must be non-empty in the file, or the test stops before touching the keychain.
    if (!file || file->accessToken.isEmpty() || file->refreshToken.isEmpty()) {
        print(QStringLiteral("❌ No tokens available in file"));
        print(closingLine);
        co_return;
    }
    print(QStringLiteral("🗑️ Deleting tokens from Keychain (file preserved)..."));
    co_await deleteKeychainCopy();
    // the tool restores nothing itself: it watches whether the rest of the system does
    co_await m_clock.sleep(500ms);
    print(QStringLiteral("🔄 Checking if tokens are restored from file to Keychain..."));
    const std::optional<TokenDataModel> restored = co_await keychainCopy();
    if (restored) {
        print(QStringLiteral("✅ Tokens restored to Keychain from file backup"));
        print(QStringLiteral("   - accessToken: ") + presence(restored->accessToken));
        print(QStringLiteral("   - refreshToken: ") + presence(restored->refreshToken));
    } else {
        print(QStringLiteral("⚠️ Tokens not found in Keychain after sync"));
    }
    print(fileCopy() ? QStringLiteral("✅ Tokens still present in file backup")
                     : QStringLiteral("⚠️ Tokens not found in file after sync"));
    print(closingLine);
}

QCoro::Task<std::optional<TokenDataModel>> TokenDebugActions::keychainCopy() const
{
    std::optional<TokenDataModel> tokens;
    try {
        if (KeyChainStorageProtocol *keychain = alive(m_services.keychainStorage))
            tokens = co_await keychain->getTokenDataModel();
    } catch (...) {
        // A read that throws counts as no copy, the same as an empty result.
        tokens.reset();
    }
    co_return tokens;
}

std::optional<TokenDataModel> TokenDebugActions::fileCopy() const
{
    try {
        if (TokenFileStorageProtocol *file = alive(m_services.tokenFileStorage))
            return file->getTokens();
        // A released file storage also counts as no copy.
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<> TokenDebugActions::deleteKeychainCopy() const
{
    try {
        // A failed or skipped deletion is silent, and callers print their success line regardless.
        if (KeyChainStorageProtocol *keychain = alive(m_services.keychainStorage))
            co_await keychain->deleteTokenDataModel();
    } catch (...) {
    }
}
