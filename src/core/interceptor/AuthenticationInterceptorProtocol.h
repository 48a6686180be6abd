#pragma once

#include "core/api/session/RequestInterceptorProtocol.h"

// The interceptor shared by every API session, as the auth service sees it.
class AuthenticationInterceptorProtocol : public RequestInterceptorProtocol
{
public:
    // Ends the logging-out state: protected requests pass again. Called after a sign-in.
    virtual void resetLogoutFlag() = 0;
};
