#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

class JsonReader;

// One installed application as the settings screen lists it.
struct AppInfo
{
    QUuid id = QUuid::createUuid();
    QString bundleIdentifier;
    QString name;
    QString iconPath;  // the path of the application bundle itself, not of an icon file
    QUrl url;          // the bundle's file URL
    bool excluded = false;

    // Every key is required, "id" too; unknown keys are ignored. Throws DecodingError.
    static AppInfo fromJson(const JsonReader &reader);
    QJsonObject toJson() const;

    bool operator==(const AppInfo &) const = default;
};
