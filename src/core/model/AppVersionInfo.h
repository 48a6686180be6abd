#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class JsonReader;

// The newest released version as remote configuration publishes it; keys are the field names.
struct AppVersionInfo
{
    QString version;
    std::optional<QString> build;
    std::optional<qint64> size;  // bytes
    std::optional<QString> sizeFormatted;
    std::optional<QString> downloadUrl;
    std::optional<QString> releaseDate;  // display text, not parsed
    std::optional<QString> releaseNotes;

    static AppVersionInfo fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const AppVersionInfo &) const = default;
};
