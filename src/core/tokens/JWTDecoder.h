#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/json/JsonReader.h"

// Reads the claims segment of a JSON Web Token, without checking its signature.
struct JWTDecoder
{
    // The decoded second of exactly three "."-separated base64url segments; none when the
    // token does not split so or the segment is not strict base64url.
    static std::optional<QByteArray> payload(const QString &token);

    // The claims as T (T::fromJson over the object), or none at any failure.
    template <typename T>
    static std::optional<T> decode(const QString &token)
    {
        const std::optional<QByteArray> bytes = payload(token);
        if (!bytes)
            return std::nullopt;
        try {
            return decodeBody<T>(*bytes);
        } catch (const DecodingError &) {
            return std::nullopt;
        }
    }
};
