/*
 * Builds GET descriptions without a body for the profile, referral-link and statistics endpoints.
 * Only the profile description takes a time and adds the "rt" header.
 */
#include "core/api/clients/profile/ProfileTargetType.h"

#include "core/api/clients/Endpoints.h"
#include "core/links/TimeTexts.h"

TargetType ProfileTargetType::target(const QDateTime &builtAt) const
{
    auto headers = jsonHeaders();
    headers.insert(QStringLiteral("rt"), formattedCurrentTimeString(builtAt));
    // Every alternative other than MyIP, which is only State, maps to the state path.
    const QString path = std::holds_alternative<MyIP>(endpoint) ? QStringLiteral("/v1/my-ip") : QStringLiteral("/v1/state");
    return bodiless(path, HttpMethod::get, std::move(headers));
}

TargetType ReferralLinkTargetType::target() const
{
    return bodiless(QStringLiteral("/v1/referral-link"), HttpMethod::get);
}

TargetType StatisticsTargetType::target() const
{
    return bodiless(QStringLiteral("/v1/statistics"), HttpMethod::get);
}
