#pragma once

#include <qcorotask.h>

// What the refresh scheduler and the user socket need of the auth service.
class TokenRefresherProtocol
{
public:
    virtual ~TokenRefresherProtocol() = default;

    virtual bool isAuthorized() const = 0;
    // Refreshes and stores the tokens; reports no failure to its caller.
    virtual QCoro::Task<> refreshToken() = 0;
};
