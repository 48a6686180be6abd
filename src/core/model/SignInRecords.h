#pragma once

#include <QJsonObject>
#include <QString>

#include "core/model/Reply.h"

class JsonReader;

// The body of the e-mail and password sign-in call; written only.
struct AuthCodeRequest
{
    QString email;
    QString password;

    QJsonObject toJson() const;
};

struct AuthCodeData
{
    QString authToken;
    bool is2faNeeded = false;

    static AuthCodeData fromJson(const JsonReader &reader);
    bool operator==(const AuthCodeData &) const = default;
};

using AuthCodeResponse = Reply<AuthCodeData, MessageRule::required>;

// The four web sign-in pages, each an absolute address.
struct AuthDataResponse
{
    QString auth;
    QString register_;  // "register" is reserved in C++
    QString google;
    QString apple;

    static AuthDataResponse fromJson(const JsonReader &reader);
    bool operator==(const AuthDataResponse &) const = default;
};

using AuthLinksResponse = Reply<AuthDataResponse, MessageRule::required>;

// The client's copy of the sign-in links.
struct AuthLinksModel
{
    QString auth;
    QString register_;
    QString google;
    QString apple;

    bool operator==(const AuthLinksModel &) const = default;
};

// The sign-in page or the sign-up page.
enum class AuthType { auth, register_ };

// A reply payload carrying one page address under "link".
struct LinkDataResponse
{
    QString link;

    static LinkDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const LinkDataResponse &) const = default;
};

using TwoFactorAuthLinkDataResponse = LinkDataResponse;
using TwoFactorAuthLinkResponse = Reply<TwoFactorAuthLinkDataResponse, MessageRule::required>;
using PrivateLinkDataResponse = LinkDataResponse;
using PrivateLinkResponse = Reply<PrivateLinkDataResponse, MessageRule::required>;

// The referral-link payload; its key is the one camel-case reply key.
struct ReferralLinkDataResponse
{
    QString referralLink;

    static ReferralLinkDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const ReferralLinkDataResponse &) const = default;
};

using ReferralLinkResponse = Reply<ReferralLinkDataResponse, MessageRule::optional>;

// A page address the client keeps.
struct LinkModel
{
    QString link;
    bool operator==(const LinkModel &) const = default;
};

using TwoFactorAuthLinkModel = LinkModel;
using PrivateLinkModel = LinkModel;

struct ReferralLinkModel
{
    QString referralLink;
    bool operator==(const ReferralLinkModel &) const = default;
};
