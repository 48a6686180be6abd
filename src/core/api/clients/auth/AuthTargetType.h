#pragma once

#include <QString>
#include <variant>

#include "core/api/session/TargetType.h"
#include "core/model/SignInRecords.h"

// The sign-in, private-link and logout endpoints. Access tokens ride along for the record;
// only the interceptor puts a credential into a request.
struct AuthTargetType
{
    struct Auth
    {
        AuthCodeRequest request;
    };
    struct TwoFactorAuthLink
    {
        QString accessToken;
    };
    struct ReferralPage
    {
        QString accessToken;
    };
    struct Logout
    {
        QString accessToken;
    };
    struct AuthLinks
    {
    };

    std::variant<Auth, TwoFactorAuthLink, ReferralPage, Logout, AuthLinks> endpoint;

    TargetType target() const;
};

// The token endpoints: a one-time code (or recovery token) for a token set, and the refresh.
struct TokenTargetType
{
    struct Token
    {
        QString authCode;
    };
    struct Refresh
    {
        QString accessToken;
        QString refreshToken;
    };

    std::variant<Token, Refresh> endpoint;

    TargetType target() const;
};
