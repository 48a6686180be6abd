#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <optional>

// The JSON form of a value: records through their toJson(), lists as arrays, scalars as they are.
template <typename T>
QJsonValue toJsonValue(const T &value)
{
    if constexpr (requires { value.toJson(); })
        return value.toJson();
    else if constexpr (requires { value->toJson(); })
        return value->toJson();
    else if constexpr (std::is_constructible_v<QJsonValue, T>)
        return QJsonValue(value);
    else if constexpr (std::is_same_v<T, QStringList>)
        return QJsonArray::fromStringList(value);
    else {
        QJsonArray array;
        for (const auto &element : value)
            array.append(toJsonValue(element));
        return array;
    }
}

// Writes an optional member only when it holds a value.
template <typename T>
void insertIfPresent(QJsonObject &object, const char *key, const std::optional<T> &value)
{
    if (value)
        object.insert(QLatin1String(key), toJsonValue(*value));
}
