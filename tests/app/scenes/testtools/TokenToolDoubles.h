/*
 * Test doubles for the token tools: an in-memory keychain that holds one token model, a state
 * service that counts account refreshes, and a statistics API that records the access tokens it is
 * called with. The keychain and the state service share the test's Clock and sleep on it during
 * reads and refreshes, so a test that advances the clock decides when those coroutines resume.
 * Tests preset failures and latency through public fields and read counts and recorded tokens back
 * from them. The keychain's VPN password and device ID methods store nothing and return empty
 * results.
 */
#pragma once

#include <QStringList>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "foundation/clock/Clock.h"
#include "core/model/KeychainError.h"
#include "core/tokens/KeyChainStorageProtocol.h"

// The keychain copy in memory, as the store keeps it (never a recovery token). Each call can be
// made to fail, and reads can take time on the test's clock, so two actions interleave.
class MemoryKeychain final : public KeyChainStorageProtocol
{
public:
    explicit MemoryKeychain(Clock &clock) : m_clock(clock) {}

    QCoro::Task<> saveTokenDataModel(TokenDataModel model) override
    {
        // The throw comes before anything is stored, so a failed save leaves the previous tokens
        // in place.
        if (failSaves)
            throw KeychainError(KeychainError::saveError, -25299);
        model.recoveryToken.reset();
        tokens = std::move(model);
        co_return;
    }
    QCoro::Task<std::optional<TokenDataModel>> getTokenDataModel() override
    {
        // The sleep comes before the failure check and the copy, so the result is whatever tokens
        // holds when the clock lets the read resume, not when the read was called.
        co_await m_clock.sleep(readLatency);
        if (failReads)
            throw KeychainError(KeychainError::readError, -25300);
        std::optional<TokenDataModel> copy = tokens;  // co_return would move from the member
        co_return copy;
    }
    QCoro::Task<> deleteTokenDataModel() override
    {
        // The count is taken before the failure check, so deletions also includes attempts that
        // threw.
        ++deletions;
        if (failDeletes)
            throw KeychainError(KeychainError::deleteError, -25244);
        tokens.reset();
        co_return;
    }
    QCoro::Task<QString> saveVPNPassword(QString) override { co_return QString(); }
    QCoro::Task<std::optional<QString>> getVPNPassword() override { co_return std::nullopt; }
    QCoro::Task<> deleteVPNPassword() override { co_return; }
    QCoro::Task<> saveDeviceID(QString) override { co_return; }
    QCoro::Task<std::optional<QString>> getDeviceID() override { co_return std::nullopt; }
    QCoro::Task<> deleteDeviceID() override { co_return; }
    void clearCache() override {}

    std::optional<TokenDataModel> tokens;
    bool failReads = false;
    bool failSaves = false;
    bool failDeletes = false;
    int deletions = 0;
    std::chrono::milliseconds readLatency{0};

private:
    Clock &m_clock;
};

// Counts the account-state refreshes; each can take time on the test's clock.
class CountingStateService final : public StateServiceProtocol
{
public:
    explicit CountingStateService(Clock &clock) : m_clock(clock) {}

    QCoro::Task<> refreshState() override
    {
        // refreshes counts starts and finished counts completions, so refreshes minus finished is
        // the number of refreshes still sleeping on the clock.
        ++refreshes;
        co_await m_clock.sleep(latency);
        ++finished;
    }
    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    bool isTestUser() const override { return true; }
    QList<StateMember> storedMembers() const override { return {}; }
    QCoro::Task<> handleAppActivation() override { co_return; }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override { co_return; }
    QCoro::Task<> refreshStateOnAppBecameActive() override { co_return; }

    int refreshes = 0;
    int finished = 0;
    std::chrono::milliseconds latency{0};

private:
    Clock &m_clock;
};

// Records the access tokens it is asked with; fails when told to.
class RecordingStatisticsAPI final : public StatisticsAPIServiceProtocol
{
public:
    QCoro::Task<StatisticsResponse> fetchStatistics(QString accessToken) override
    {
        // The token is recorded before the failure check, so a failing request still shows which
        // token it was asked with.
        accessTokens.append(accessToken);
        if (fails)
            throw std::runtime_error("the statistics request failed");
        co_return StatisticsResponse{};
    }

    QStringList accessTokens;
    bool fails = false;
};
