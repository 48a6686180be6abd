/*
 * Defines the generic reply envelope that each endpoint instantiates to read and write its data
 * and message. How the data is read is chosen at compile time from its type: a list of texts, a
 * list of records, or a single record read from a nested object. The message rule picks between a
 * required text and an optional one, both when reading and when writing.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

enum class MessageRule { required, optional };

// The {"data", "message"} body of an API reply. Each endpoint names its own instance;
// `data` is a record, a list of records or a list of texts.
template <typename Data, MessageRule rule>
struct Reply
{
    using Message = std::conditional_t<rule == MessageRule::required, QString, std::optional<QString>>;

    Data data;
    Message message;

    static Reply fromJson(const JsonReader &reader)
    {
        // The data is read first and the message is left empty. The rule's branch then fills the
        // message, because the Message type differs between the two rules.
        Reply reply{readData(reader), {}};
        if constexpr (rule == MessageRule::required)
            reply.message = reader.string("message");
        else
            reply.message = reader.optionalString("message");
        return reply;
    }

    QJsonObject toJson() const
    {
        // Writing hands every shape of data to toJsonValue, while reading needs the three-way
        // choice in readData.
        QJsonObject object{{QStringLiteral("data"), toJsonValue(data)}};
        if constexpr (rule == MessageRule::required)
            object.insert(QStringLiteral("message"), message);
        else
            insertIfPresent(object, "message", message);
        return object;
    }

    bool operator==(const Reply &) const = default;

private:
    // Detects a QList instantiation and exposes its element type, so readData can pick the
    // record-list branch.
    template <typename T>
    struct ListOf : std::false_type {};
    template <typename T>
    struct ListOf<QList<T>> : std::true_type { using Element = T; };

    static Data readData(const JsonReader &reader)
    {
        // QStringList is tested before ListOf, so a list of texts is always read through strings
        // and never as a list of records.
        if constexpr (std::is_same_v<Data, QStringList>)
            return reader.strings("data");
        else if constexpr (ListOf<Data>::value)
            return reader.list<typename ListOf<Data>::Element>("data");
        else
            return Data::fromJson(reader.object("data"));
    }
};
