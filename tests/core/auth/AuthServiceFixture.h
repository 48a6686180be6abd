#pragma once

#include <QSignalSpy>
#include <memory>

#include "ClientStackFixture.h"
#include "doubles/FakeUrlOpener.h"
#include "doubles/RecordingTokenRefreshScheduler.h"
#include "doubles/RecordingVPNConnectionService.h"
#include "doubles/RecordingWebSocketService.h"
#include "auth/AuthService.h"
#include "diagnostics/VPNDebugLogger.h"
#include "settings/UserDefaultsStorage.h"
#include "tokens/JWTService.h"

// The auth service over the client stack and the local service, with recording doubles for the
// VPN and the user socket (both writing into `steps`), the browser and the refresh scheduler.
class AuthServiceFixture : public ClientStackFixture
{
public:
    void SetUp() override;
    void TearDown() override;

    // Builds the service over the settings as they are now.
    void makeAuthService();
    // Runs a logout to its end.
    void logout();
    // The authError events of the diagnostic log with this message.
    int loggedEvents(const QString &message) const;
    QUrl callback(const QString &query) const;

    QStringList steps;
    std::unique_ptr<UserDefaultsStorage> settings;
    std::unique_ptr<VPNDebugLogger> logger;
    JWTService jwt;
    RecordingVPNConnectionService vpn{steps, QStringLiteral("vpn ")};
    RecordingWebSocketService socket{steps, QStringLiteral("socket ")};
    FakeUrlOpener browser;
    RecordingTokenRefreshScheduler scheduler;
    std::unique_ptr<AuthService> auth;
};
