#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "core/model/Reply.h"

class JsonReader;

// The token payload of the sign-in code exchange, refresh and recovery replies.
struct TokenDataResponse
{
    QString accessToken;
    QString refreshToken;
    std::optional<QString> recoveryToken;
    std::optional<QString> email;

    static TokenDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const TokenDataResponse &) const = default;
};

using TokenResponse = Reply<TokenDataResponse, MessageRule::optional>;

// The stored tokens: the one form they travel in inside the client. Keys are the field names.
struct TokenDataModel
{
    QString accessToken;
    QString refreshToken;
    std::optional<QString> recoveryToken;
    std::optional<QString> email;

    static TokenDataModel fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const TokenDataModel &) const = default;
};
