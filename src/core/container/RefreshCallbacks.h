#pragma once

#include <memory>

#include "core/interceptor/AuthenticationInterceptor.h"

class AuthServiceProtocol;

// The interceptor's two hand-offs to the auth service. The auth service holds the interceptor,
// so these hold it weakly and do nothing once it is gone.

// Logs out, dropping any error of the logout.
AuthenticationInterceptor::LogoutHandoff logoutAfterRefusedRefresh(std::weak_ptr<AuthServiceProtocol> authService);
// Publishes the user name of the token the refresh was made with, when it names one.
AuthenticationInterceptor::RefreshSucceeded userNameAfterRefresh(std::weak_ptr<AuthServiceProtocol> authService);
