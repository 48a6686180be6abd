/*
 * Forwards each call unchanged to the shared hosted analytics client, first flattening an event
 * into its name and parameters.
 */
#include "core/analytics/AnalyticsService.h"

#include "platform/hosted/HostedAnalytics.h"

void AnalyticsService::logEvent(const AnalyticsEvent &event)
{
    HostedAnalytics::shared().logEvent(event.name(), event.parameters());
}

// The arguments go through in the same value-then-name order.
void AnalyticsService::setUserProperty(const QString &value, const QString &name)
{
    HostedAnalytics::shared().setUserProperty(value, name);
}

void AnalyticsService::setUserId(const std::optional<QString> &userId)
{
    HostedAnalytics::shared().setUserId(userId);
}
