/*
 * Reads typed members out of a JSON object and reports the first mismatch as a DecodingError
 * naming the member's dotted path. fromBody parses a response body into a reader for its top-level
 * object. object and optionalObject return child readers whose path extends the parent's, so a
 * nested error reads like "a.b: missing". required tells missing from null, then leaves the kind
 * check to optional. The optional getters treat missing and null alike as absent but still throw
 * on a value of the wrong kind.
 */
#include "core/json/JsonReader.h"

#include <QJsonParseError>
#include <cmath>

// The message joins member and reason, for example "id: missing". An empty member leaves the
// reason alone, as for errors about the whole body.
DecodingError::DecodingError(QString member, QString reason)
    : std::runtime_error((member.isEmpty() ? reason : member + QStringLiteral(": ") + reason).toStdString()),
      m_member(std::move(member)),
      m_reason(std::move(reason))
{
}

JsonReader::JsonReader(QJsonObject object, QString path)
    : m_object(std::move(object)), m_path(std::move(path))
{
}

QJsonDocument JsonReader::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Parse errors throw with Qt's description rather than returning a null document.
    if (error.error != QJsonParseError::NoError)
        throw DecodingError({}, QStringLiteral("not JSON: ") + error.errorString());
    return document;
}

JsonReader JsonReader::fromBody(const QByteArray &body)
{
    const QJsonDocument document = parse(body);
    if (!document.isObject())
        throw DecodingError({}, QStringLiteral("expected an object"));
    return JsonReader(document.object());
}

QString JsonReader::pathOf(const char *key) const
{
    const QString name = QString::fromLatin1(key);
    // Top-level keys have no prefix, and nested ones join with a dot: path "server" and key "id"
    // give "server.id".
    return m_path.isEmpty() ? name : m_path + u'.' + name;
}

void JsonReader::fail(const char *key, const QString &reason) const
{
    throw DecodingError(pathOf(key), reason);
}

bool JsonReader::contains(const char *key) const
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    // An explicit null counts as absent, matching the optional getters.
    return !value.isUndefined() && !value.isNull();
}

bool JsonReader::hasKind(const QJsonValue &value, Kind kind)
{
    switch (kind) {
    case Kind::string:
        return value.isString();
    case Kind::boolean:
        return value.isBool();
    case Kind::number:
        // JSON numbers arrive as doubles, and non-finite values are rejected as not a number.
        return value.isDouble() && std::isfinite(value.toDouble());
    case Kind::array:
        return value.isArray();
    case Kind::object:
        return value.isObject();
    }
    return false;
}

QString JsonReader::kindName(Kind kind)
{
    switch (kind) {
    case Kind::string:
        return QStringLiteral("a string");
    case Kind::boolean:
        return QStringLiteral("a boolean");
    case Kind::number:
        return QStringLiteral("a number");
    case Kind::array:
        return QStringLiteral("an array");
    case Kind::object:
        return QStringLiteral("an object");
    }
    return {};
}

std::optional<QJsonValue> JsonReader::optional(const char *key, Kind kind) const
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!hasKind(value, kind))
        fail(key, QStringLiteral("expected ") + kindName(kind));
    return value;
}

QJsonValue JsonReader::required(const char *key, Kind kind) const
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined())
        fail(key, QStringLiteral("missing"));
    if (value.isNull())
        fail(key, QStringLiteral("null"));
    // Missing and null are ruled out above, so optional either returns a value here or throws on
    // the wrong kind.
    return *optional(key, kind);
}

QString JsonReader::string(const char *key) const
{
    return required(key, Kind::string).toString();
}

std::optional<QString> JsonReader::optionalString(const char *key) const
{
    const auto value = optional(key, Kind::string);
    return value ? std::optional(value->toString()) : std::nullopt;
}

bool JsonReader::boolean(const char *key) const
{
    return required(key, Kind::boolean).toBool();
}

std::optional<bool> JsonReader::optionalBoolean(const char *key) const
{
    const auto value = optional(key, Kind::boolean);
    return value ? std::optional(value->toBool()) : std::nullopt;
}

double JsonReader::number(const char *key) const
{
    return required(key, Kind::number).toDouble();
}

std::optional<double> JsonReader::optionalNumber(const char *key) const
{
    const auto value = optional(key, Kind::number);
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

namespace {
// Two different fallbacks agree only when the value itself is an exact 64-bit integer.
std::optional<qint64> exactInteger(const QJsonValue &value)
{
    // toInteger returns its argument when the double is not a whole number within qint64. So 2.5
    // gives 0 and 1, which differ, while 7.0 gives 7 both times.
    const qint64 first = value.toInteger(0);
    return first == value.toInteger(1) ? std::optional(first) : std::nullopt;
}
} // namespace

qint64 JsonReader::integer(const char *key) const
{
    const auto result = exactInteger(required(key, Kind::number));
    // A number with a fraction or outside the 64-bit range fails with its own message rather than
    // being truncated.
    if (!result)
        fail(key, QStringLiteral("expected an integer"));
    return *result;
}

std::optional<qint64> JsonReader::optionalInteger(const char *key) const
{
    const auto value = optional(key, Kind::number);
    if (!value)
        return std::nullopt;
    const auto result = exactInteger(*value);
    if (!result)
        fail(key, QStringLiteral("expected an integer"));
    return result;
}

namespace {
QStringList stringsOf(const QJsonArray &array, const QString &path)
{
    QStringList result;
    result.reserve(array.size());
    // Every element is checked, and the first non-string fails with its index, for example
    // "tags[2]: expected a string".
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isString())
            throw DecodingError(path + u'[' + QString::number(i) + u']', QStringLiteral("expected a string"));
        result.append(array.at(i).toString());
    }
    return result;
}
} // namespace

QStringList JsonReader::strings(const char *key) const
{
    return stringsOf(required(key, Kind::array).toArray(), pathOf(key));
}

std::optional<QStringList> JsonReader::optionalStrings(const char *key) const
{
    const auto value = optional(key, Kind::array);
    return value ? std::optional(stringsOf(value->toArray(), pathOf(key))) : std::nullopt;
}

JsonReader JsonReader::object(const char *key) const
{
    // The child reader copies the object and carries the extended path for its own errors.
    return JsonReader(required(key, Kind::object).toObject(), pathOf(key));
}

std::optional<JsonReader> JsonReader::optionalObject(const char *key) const
{
    const auto value = optional(key, Kind::object);
    return value ? std::optional(JsonReader(value->toObject(), pathOf(key))) : std::nullopt;
}
