/*
 * Reads and writes the released-version record. Only the version is required, and every other
 * member may be missing or null.
 */
#include "core/model/AppVersionInfo.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

AppVersionInfo AppVersionInfo::fromJson(const JsonReader &reader)
{
    return {
        .version = reader.string("version"),
        .build = reader.optionalString("build"),
        .size = reader.optionalInteger("size"),
        .sizeFormatted = reader.optionalString("sizeFormatted"),
        .downloadUrl = reader.optionalString("downloadUrl"),
        .releaseDate = reader.optionalString("releaseDate"),
        .releaseNotes = reader.optionalString("releaseNotes"),
    };
}

QJsonObject AppVersionInfo::toJson() const
{
    QJsonObject object{{QStringLiteral("version"), version}};
    insertIfPresent(object, "build", build);
    // Absent members are left out rather than written as null. The size goes out as a JSON number.
    insertIfPresent(object, "size", size);
    insertIfPresent(object, "sizeFormatted", sizeFormatted);
    insertIfPresent(object, "downloadUrl", downloadUrl);
    insertIfPresent(object, "releaseDate", releaseDate);
    insertIfPresent(object, "releaseNotes", releaseNotes);
    return object;
}
