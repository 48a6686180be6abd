#pragma once

#include "core/account/StateAuthServiceProtocol.h"

// A sign-in flag set by the test; records the tokens handed over.
class FakeStateAuthService final : public StateAuthServiceProtocol
{
public:
    bool isAuthorized() const override { return authorized; }
    void processToken(const QString &accessToken) override { processed.append(accessToken); }
    void setAuthorized(bool value)
    {
        authorized = value;
        emit isAuthorizedChanged(value);
    }

    bool authorized = true;
    QStringList processed;
};
