#pragma once

#include <QDateTime>
#include <QString>
#include <variant>

#include "core/api/session/TargetType.h"

// The public address the service sees and the account state. Their "rt" header carries the
// local time of day at which the request is built.
struct ProfileTargetType
{
    struct MyIP
    {
        QString accessToken;
    };
    struct State
    {
        QString accessToken;
    };

    std::variant<MyIP, State> endpoint;

    TargetType target(const QDateTime &builtAt) const;
};

// The user's referral link.
struct ReferralLinkTargetType
{
    struct ReferralLink
    {
        QString accessToken;
    };

    std::variant<ReferralLink> endpoint;

    TargetType target() const;
};

// The usage statistics of the last week.
struct StatisticsTargetType
{
    struct Statistics
    {
        QString accessToken;
    };

    std::variant<Statistics> endpoint;

    TargetType target() const;
};
