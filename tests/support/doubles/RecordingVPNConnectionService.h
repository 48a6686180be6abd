/*
 * Stands in for the VPN connection service so a test can check which connection steps a component
 * asked for, by name, without any connection being made. Every coroutine completes without
 * awaiting anything. Each argument is dropped except disconnect's reason, which is kept in
 * disconnectReasons alongside the recorded call.
 */
#pragma once

#include <QList>

#include "CallRecorder.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"

// Records each call it gets by its name ("disconnect", "reconnect", ...); otherwise does nothing.
class RecordingVPNConnectionService final : public VPNConnectionServiceProtocol, public CallRecorder
{
public:
    using CallRecorder::CallRecorder;

    QCoro::Task<> connect(ServerObjectPtr, bool, LocationForConnect) override
    {
        record(QStringLiteral("connect"));
        co_return;
    }
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString>, AutoConnectOption) override
    {
        record(QStringLiteral("prepareAutoConnectConfiguration"));
        co_return;
    }
    QCoro::Task<> disconnect(DisconnectReason reason) override
    {
        // One reason is appended for each disconnect call, so the n-th entry belongs to the n-th
        // recorded disconnect.
        disconnectReasons.append(reason);
        record(QStringLiteral("disconnect"));
        co_return;
    }
    QCoro::Task<> reconnect() override
    {
        record(QStringLiteral("reconnect"));
        co_return;
    }
    QCoro::Task<> pauseVPN(PauseMode) override
    {
        record(QStringLiteral("pauseVPN"));
        co_return;
    }
    QCoro::Task<> resumeVPN() override
    {
        record(QStringLiteral("resumeVPN"));
        co_return;
    }
    QCoro::Task<> cancelCurrentConnection() override
    {
        record(QStringLiteral("cancelCurrentConnection"));
        co_return;
    }
    QCoro::Task<> cancelConnection(bool) override
    {
        record(QStringLiteral("cancelConnection"));
        co_return;
    }
    // The protocol declares this one as plain void, so it records without a coroutine.
    void resetResuming() override { record(QStringLiteral("resetResuming")); }
    QCoro::Task<> checkAndResumePauseIfExpired() override
    {
        record(QStringLiteral("checkAndResumePauseIfExpired"));
        co_return;
    }

    // Lets a test assert why each disconnect was asked for, not just that it happened.
    QList<DisconnectReason> disconnectReasons;
};
