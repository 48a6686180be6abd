#pragma once

#include <QString>

#include "core/notifications/AuthStateProtocol.h"

// What the account-state service needs of the auth service: the signed-in state, and the
// publishing of a token's user name.
class StateAuthServiceProtocol : public AuthStateProtocol
{
    Q_OBJECT
public:
    using AuthStateProtocol::AuthStateProtocol;

    // Publishes the user name found in the access token.
    virtual void processToken(const QString &accessToken) = 0;
};
