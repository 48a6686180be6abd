/*
 * Reads and writes an application record as JSON, checking the identity and the URL while reading.
 */
#include "app/records/AppInfo.h"

#include "app/records/RecordCoding.h"
#include "core/json/JsonReader.h"

AppInfo AppInfo::fromJson(const JsonReader &reader)
{
    const QUuid id = readUuid(reader, "id");
    const QUrl url(reader.string("url"), QUrl::StrictMode);
    // An empty or unparsable text, read in strict mode, is reported under the key "url" rather
    // than giving an empty URL.
    if (!url.isValid() || url.isEmpty())
        reader.fail("url", QStringLiteral("expected a URL"));
    return {id, reader.string("bundleIdentifier"), reader.string("name"), reader.string("iconPath"), url,
            reader.boolean("excluded")};
}

QJsonObject AppInfo::toJson() const
{
    // The identity is written without braces.
    return {{QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("bundleIdentifier"), bundleIdentifier},
            {QStringLiteral("name"), name},
            {QStringLiteral("iconPath"), iconPath},
            {QStringLiteral("url"), url.toString(QUrl::FullyEncoded)},
            {QStringLiteral("excluded"), excluded}};
}
