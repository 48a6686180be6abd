#pragma once

#include <qcorotask.h>

// What the user socket needs of the auth service.
class WebSocketAuthServiceProtocol
{
public:
    virtual ~WebSocketAuthServiceProtocol() = default;
    virtual bool isAuthorized() const = 0;
    // Renews the stored tokens; throws when the service refuses.
    virtual QCoro::Task<> refreshToken() = 0;
};
