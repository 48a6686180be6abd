#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

#include "core/model/JWTPayload.h"

// Questions about an access token, answered from its claims.
class JWTServiceProtocol
{
public:
    virtual ~JWTServiceProtocol() = default;

    // Throws JWTError: invalidToken when the token is no three-part base64url text,
    // decodingFailed when its claims are not a JWTPayload.
    virtual JWTPayload decode(const QString &token) const = 0;
    // True when undecodable or when it expires within the next 60 seconds.
    virtual bool isExpired(const QString &token) const = 0;
    virtual std::optional<QString> getUsername(const QString &token) const = 0;
    virtual std::optional<QUuid> getUserUUID(const QString &token) const = 0;
    virtual std::optional<QDateTime> getExpirationDate(const QString &token) const = 0;
};
