#pragma once

#include <QUrl>

#include <qcorotask.h>

// What the shell asks of the auth service.
class ShellAuthServiceProtocol
{
public:
    virtual ~ShellAuthServiceProtocol() = default;
    virtual bool isAuthorized() const = 0;
    // Brings the keychain tokens and the backup file into agreement; never fails.
    virtual void syncTokens() = 0;
    // True when `url` was a sign-in callback whose token was traded; throws when the trade failed.
    virtual QCoro::Task<bool> handleAuthCallback(QUrl url) = 0;
};
