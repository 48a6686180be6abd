/*
 * Converts a problem report to and from JSON, reading the three plain fields with string and the
 * three optional ones with optionalString.
 */
#include "core/api/clients/contactus/ReportIssue.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

ReportIssue ReportIssue::fromJson(const JsonReader &reader)
{
    return {.email = reader.string("email"),
            .type = reader.string("type"),
            .message = reader.string("message"),
            .errorMessage = reader.optionalString("errorMessage"),
            .country = reader.optionalString("country"),
            .internetProvider = reader.optionalString("internetProvider")};
}

QJsonObject ReportIssue::toJson() const
{
    // The three plain fields are always written, even when empty; the optional ones go through
    // insertIfPresent.
    QJsonObject object{{QStringLiteral("email"), email},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("message"), message}};
    insertIfPresent(object, "errorMessage", errorMessage);
    insertIfPresent(object, "country", country);
    insertIfPresent(object, "internetProvider", internetProvider);
    return object;
}
