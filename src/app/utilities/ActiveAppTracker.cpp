/*
 * Turns an activation notice into the activated application's bundle identifier and emits it.
 */
#include "app/utilities/ActiveAppTracker.h"

void ActiveAppTracker::applicationDidActivate(const std::optional<QVariantMap> &userInfo)
{
    std::optional<QString> identifier;
    // A missing notice, a missing entry or an entry of another type all emit no identifier,
    // because a missing key gives an invalid QVariant.
    if (userInfo) {
        const QVariant entry = userInfo->value(QLatin1String(kApplicationKey));
        if (entry.metaType() == QMetaType::fromType<RunningApplication>())
            identifier = entry.value<RunningApplication>().bundleIdentifier;
    }
    emit activeAppBundleIdPublisher(identifier);
}
