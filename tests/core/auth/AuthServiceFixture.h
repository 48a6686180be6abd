#pragma once

#include <QSignalSpy>
#include <memory>

#include "core/auth/AuthService.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/JWTService.h"
#include "tests/core/interceptor/ClientStackFixture.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/doubles/RecordingTokenRefreshScheduler.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"
#include "tests/support/doubles/RecordingWebSocketService.h"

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
