#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class JsonReader;

// A problem report as the support flow fills it. Sent as a multipart form, not as this JSON.
struct ReportIssue
{
    QString email;
    QString type; // the problem-type key
    QString message;
    std::optional<QString> errorMessage;
    std::optional<QString> country;
    std::optional<QString> internetProvider;

    static ReportIssue fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const ReportIssue &) const = default;
};
