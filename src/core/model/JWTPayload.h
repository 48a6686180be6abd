#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class JsonReader;

// The device an access token was issued to.
struct DeviceInfo
{
    QString id;
    QString userAgent;

    static DeviceInfo fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const DeviceInfo &) const = default;
};

struct JWTMetadata
{
    DeviceInfo device;

    static JWTMetadata fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const JWTMetadata &) const = default;
};

// The claims of the access token; times are seconds since 1970-01-01 00:00 UTC.
struct JWTPayload
{
    double iat = 0;
    double exp = 0;
    QString jti;
    QString userId;
    double refreshAt = 0;
    std::optional<QString> sub;
    JWTMetadata metadata;
    QString email;
    qint64 version = 0;

    static JWTPayload fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const JWTPayload &) const = default;
};
