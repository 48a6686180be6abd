/*
 * Declares the analytics interface that callers use, plus a stateless implementation that callers
 * can swap for another implementation of the same interface.
 */
#pragma once

#include <QString>
#include <optional>

#include "core/analytics/AnalyticsEvent.h"

class AnalyticsServiceProtocol
{
public:
    virtual ~AnalyticsServiceProtocol() = default;
    virtual void logEvent(const AnalyticsEvent &event) = 0;
    // Value comes before name; swapping them still compiles, because both are QString.
    virtual void setUserProperty(const QString &value, const QString &name) = 0;
    // An absent identifier clears it.
    virtual void setUserId(const std::optional<QString> &userId) = 0;
};

// Forwards to the process-wide hosted analytics client.
class AnalyticsService final : public AnalyticsServiceProtocol
{
public:
    void logEvent(const AnalyticsEvent &event) override;
    void setUserProperty(const QString &value, const QString &name) override;
    void setUserId(const std::optional<QString> &userId) override;
};
