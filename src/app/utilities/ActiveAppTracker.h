#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// A running application as an activation notice carries it.
struct RunningApplication
{
    std::optional<QString> bundleIdentifier;
};

Q_DECLARE_METATYPE(RunningApplication)

// Tells which application came to the front, from activation notices. Nothing registers it for
// notices yet.
class ActiveAppTracker : public QObject
{
    Q_OBJECT
public:
    // The notice's entry that holds the activated RunningApplication.
    static constexpr const char *kApplicationKey = "application";

    using QObject::QObject;

    // Sends the activated application's identifier, or none when the notice does not name one.
    void applicationDidActivate(const std::optional<QVariantMap> &userInfo);

signals:
    void activeAppBundleIdPublisher(const std::optional<QString> &bundleIdentifier);
};
