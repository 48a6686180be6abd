#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The build's information dictionary: links and run settings by key. The compiled-in
// values are overridden key by key by the JSON object in the file that the environment
// variable VARNHOLD_RUN_CONFIG names (the run script points it at the local service).
class BundleInformation
{
public:
    explicit BundleInformation(QJsonObject values = {}) : m_values(std::move(values)) {}

    // The compiled-in dictionary with the build's version keys, then the run configuration.
    static BundleInformation load();

    // Undefined when the key is missing.
    QJsonValue value(const QString &key) const { return m_values.value(key); }
    // The key's value when it is text.
    std::optional<QString> text(const QString &key) const;

    // "CFBundleShortVersionString" when text, else "1.0.0".
    QString appVersion() const;
    // "CFBundleVersion" when text, else "1".
    QString buildNumber() const;
    // appVersion (buildNumber), for example 2.3.1 (45).
    QString fullVersion() const;

    // The process's dictionary, loaded on first use; tests may replace it.
    static const BundleInformation &current();
    static void setCurrent(std::optional<BundleInformation> information); // std::nullopt: load again

private:
    QJsonObject m_values;
};
