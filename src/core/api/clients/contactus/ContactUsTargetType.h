#pragma once

#include <QString>
#include <variant>

#include "core/api/clients/contactus/ReportIssue.h"
#include "core/api/session/TargetType.h"

// The support requests: account deletion, problem report (sent as a form) and feature suggestion.
struct ContactUsTargetType
{
    struct DeleteAccount
    {
        QString accessToken;
    };
    struct ReportIssueCase
    {
        ReportIssue request;
    };
    struct SuggestFeature
    {
        QString email;
        QString message;
    };

    std::variant<DeleteAccount, ReportIssueCase, SuggestFeature> endpoint;

    TargetType target() const;
};
