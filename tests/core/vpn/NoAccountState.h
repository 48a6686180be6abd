/*
 * Implements every StateServiceProtocol member with an empty result: no IP, an empty link and
 * member list, false flags, and tasks that finish at once with nothing done.
 */
#pragma once

#include "core/account/StateServiceProtocol.h"

// The account-state service where only its presence matters: it starts the state machine's binding.
class NoAccountState final : public StateServiceProtocol
{
public:
    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    bool isTestUser() const override { return false; }
    QList<StateMember> storedMembers() const override { return {}; }
    // Each task completes with co_return and has nothing to await.
    QCoro::Task<> handleAppActivation() override { co_return; }
    QCoro::Task<> refreshState() override { co_return; }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override { co_return; }
    QCoro::Task<> refreshStateOnAppBecameActive() override { co_return; }
};
