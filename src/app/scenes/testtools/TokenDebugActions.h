#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "app/scenes/testtools/TokenDebugAction.h"
#include "core/model/TokenRecords.h"

class AuthServiceProtocol;
class Clock;
class KeyChainStorageProtocol;
class StateServiceProtocol;
class StatisticsAPIServiceProtocol;
class TokenFileStorageProtocol;

// What the token tool works on, in the order it resolves them. Held weakly: an action under way
// must not keep a service past its container, among the services it uses that have gone.
struct TokenDebugServices
{
    std::weak_ptr<KeyChainStorageProtocol> keychainStorage;
    std::weak_ptr<TokenFileStorageProtocol> tokenFileStorage;
    std::weak_ptr<StateServiceProtocol> stateService;
    std::weak_ptr<AuthServiceProtocol> authService;
    std::weak_ptr<StatisticsAPIServiceProtocol> statisticsService;
};

// The token tool's actions: each reads, damages or deletes a copy of the tokens or triggers a
// request, and reports on the console. No failure escapes and none is shown; nothing is checked.
class TokenDebugActions
{
public:
    TokenDebugActions(TokenDebugServices services, Clock &clock);

    // Runs one action to its closing line. The task holds `actions`, so it finishes whoever
    // lets go of them meanwhile; a service whose container has gone is left out.
    static QCoro::Task<> run(std::shared_ptr<const TokenDebugActions> actions, TokenDebugActionType type);

    // "present (<first 20 user-perceived characters>...)", or "empty".
    static QString tokenText(const QString &token);

private:
    QCoro::Task<> perform(TokenDebugActionType type) const;
    QCoro::Task<> corruptToken(bool accessToken) const;
    QCoro::Task<> fetchStatistics() const;
    QCoro::Task<> showTokenInfo() const;
    QCoro::Task<> testRecovery() const;

    // The copies as the tool sees them: a read that fails counts as no copy.
    QCoro::Task<std::optional<TokenDataModel>> keychainCopy() const;
    std::optional<TokenDataModel> fileCopy() const;
    QCoro::Task<> deleteKeychainCopy() const;

    TokenDebugServices m_services;
    Clock &m_clock;
};
