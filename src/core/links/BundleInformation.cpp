/*
 * Builds the information dictionary in three layers, where each later layer replaces keys of the
 * earlier one: the compiled-in resource file, the build's two version keys, then an optional JSON
 * file named by an environment variable. One process-wide slot holds the result; current() fills
 * it on first use and setCurrent() replaces or clears it.
 */
#include "core/links/BundleInformation.h"

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBundle, "varnhold.links")

namespace {

const QString kShortVersion = QStringLiteral("CFBundleShortVersionString");
const QString kBuildVersion = QStringLiteral("CFBundleVersion");

// Logs a warning and returns nullopt when the file cannot be opened or does not hold a top-level
// JSON object, as with an array or a parse error.
std::optional<QJsonObject> readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcBundle).noquote() << "⚠️ [BundleInformation] cannot read" << path << ":" << file.errorString();
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(lcBundle).noquote() << "⚠️ [BundleInformation]" << path << "is no JSON object:" << error.errorString();
        return std::nullopt;
    }
    return document.object();
}

std::optional<BundleInformation> &currentSlot()
{
    // Empty means the next current() call loads again.
    static std::optional<BundleInformation> slot;
    return slot;
}

} // namespace

BundleInformation BundleInformation::load()
{
    QJsonObject values = readObject(QStringLiteral(":/links/BundleInformation.json")).value_or(QJsonObject());
    // The version keys are written after the resource file, so they win over it, but before the
    // override file, which can still replace them.
    values.insert(kShortVersion, QStringLiteral(VARNHOLD_VERSION));
    values.insert(kBuildVersion, QStringLiteral(VARNHOLD_BUILD_NUMBER));
    const QString overridePath = qEnvironmentVariable("VARNHOLD_RUN_CONFIG");
    if (!overridePath.isEmpty()) {
        const QJsonObject overrides = readObject(overridePath).value_or(QJsonObject());
        // Each override key replaces the whole value; nested objects are not merged. A missing or
        // unreadable file leaves the values unchanged.
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values.insert(it.key(), it.value());
    }
    return BundleInformation(values);
}

std::optional<QString> BundleInformation::text(const QString &key) const
{
    const QJsonValue found = value(key);
    if (!found.isString())
        return std::nullopt;
    return found.toString();
}

QString BundleInformation::appVersion() const
{
    return text(kShortVersion).value_or(QStringLiteral("1.0.0"));
}

QString BundleInformation::buildNumber() const
{
    return text(kBuildVersion).value_or(QStringLiteral("1"));
}

QString BundleInformation::fullVersion() const
{
    return appVersion() + QStringLiteral(" (") + buildNumber() + QLatin1Char(')');
}

const BundleInformation &BundleInformation::current()
{
    auto &slot = currentSlot();
    // After setCurrent(std::nullopt) this loads again, reading the resource and the environment
    // variable afresh.
    if (!slot)
        slot = load();
    return *slot;
}

void BundleInformation::setCurrent(std::optional<BundleInformation> information)
{
    currentSlot() = std::move(information);
}
