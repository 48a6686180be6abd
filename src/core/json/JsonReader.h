#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <utility>

// A reply or stored record did not have the shape its reader requires.
class DecodingError : public std::runtime_error
{
public:
    // `member` is the dotted path of the offending member ("data.access_token", "data[2].day");
    // empty for the body itself.
    DecodingError(QString member, QString reason);

    const QString &member() const { return m_member; }
    const QString &reason() const { return m_reason; }

private:
    QString m_member;
    QString m_reason;
};

// Strict reading of one JSON object: a required member that is missing, null or of another
// kind fails with a DecodingError naming it; an optional member may be missing or null, but
// when present must have its kind. Members nobody asks for are ignored.
class JsonReader
{
public:
    explicit JsonReader(QJsonObject object, QString path = {});

    // The whole body as one JSON object (UTF-8); anything else fails.
    static JsonReader fromBody(const QByteArray &body);
    // The whole body as one JSON array of objects, each read by T::fromJson.
    template <typename T>
    static auto listFromBody(const QByteArray &body);

    const QJsonObject &json() const { return m_object; }
    const QString &path() const { return m_path; }

    // Present and not null.
    bool contains(const char *key) const;

    QString string(const char *key) const;
    std::optional<QString> optionalString(const char *key) const;
    bool boolean(const char *key) const;
    std::optional<bool> optionalBoolean(const char *key) const;
    // Any finite JSON number.
    double number(const char *key) const;
    std::optional<double> optionalNumber(const char *key) const;
    // A JSON number with an integral value in the signed 64-bit range.
    qint64 integer(const char *key) const;
    std::optional<qint64> optionalInteger(const char *key) const;
    QStringList strings(const char *key) const;
    std::optional<QStringList> optionalStrings(const char *key) const;
    JsonReader object(const char *key) const;
    std::optional<JsonReader> optionalObject(const char *key) const;
    // An array of objects, each read by T::fromJson; one bad element fails the whole list.
    template <typename T>
    auto list(const char *key) const;
    template <typename T>
    auto optionalList(const char *key) const;

    QString pathOf(const char *key) const;
    [[noreturn]] void fail(const char *key, const QString &reason) const;

private:
    static QJsonDocument parse(const QByteArray &body);
    enum class Kind { string, boolean, number, array, object };
    QJsonValue required(const char *key, Kind kind) const;
    std::optional<QJsonValue> optional(const char *key, Kind kind) const;
    static bool hasKind(const QJsonValue &value, Kind kind);
    static QString kindName(Kind kind);
    template <typename T>
    static auto readObjects(const QJsonArray &array, const QString &path);

    QJsonObject m_object;
    QString m_path;
};

// Decodes a reply or stored body into its record: T::fromJson over the body's object.
template <typename T>
auto decodeBody(const QByteArray &body)
{
    return T::fromJson(JsonReader::fromBody(body));
}

template <typename T>
auto JsonReader::readObjects(const QJsonArray &array, const QString &path)
{
    QList<decltype(T::fromJson(std::declval<const JsonReader &>()))> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString elementPath = path + u'[' + QString::number(i) + u']';
        if (!array.at(i).isObject())
            throw DecodingError(elementPath, QStringLiteral("expected an object"));
        result.append(T::fromJson(JsonReader(array.at(i).toObject(), elementPath)));
    }
    return result;
}

template <typename T>
auto JsonReader::list(const char *key) const
{
    return readObjects<T>(required(key, Kind::array).toArray(), pathOf(key));
}

template <typename T>
auto JsonReader::optionalList(const char *key) const
{
    using List = decltype(readObjects<T>(QJsonArray(), QString()));
    const auto value = optional(key, Kind::array);
    return value ? std::optional<List>(readObjects<T>(value->toArray(), pathOf(key))) : std::nullopt;
}

template <typename T>
auto JsonReader::listFromBody(const QByteArray &body)
{
    const QJsonDocument document = parse(body);
    if (!document.isArray())
        throw DecodingError({}, QStringLiteral("expected an array"));
    return readObjects<T>(document.array(), {});
}
