/*
 * Builds the API paths that must carry the bearer token once per process and returns the same list
 * on every call.
 */
#include "core/links/AppConstants.h"

const QStringList &AppConstants::Path::protectedPaths()
{
    // A function-local static is initialized on the first call, thread-safely under C++11 rules,
    // and lives until exit, so the returned reference never dangles.
    static const QStringList paths{
        QStringLiteral("/v1/servers"),
        QStringLiteral("/v1/connect"),
        QStringLiteral("/v1/logout"),
        QStringLiteral("/v1/refresh"),
        QStringLiteral("/v1/statistics"),
        QStringLiteral("/v1/state"),
        QStringLiteral("/v1/emails"),
        QStringLiteral("/v1/pause-register"),
        QStringLiteral("/v1/pause-free"),
        QStringLiteral("/v1/private-links/two_factor_auth_setup"),
        QStringLiteral("/v1/private-links/referral"),
        QStringLiteral("/v1/private-links/dashboard"),
        QStringLiteral("/v1/account/delete-request"),
        QStringLiteral("/v1/my-ip"),
        QStringLiteral("/v1/push-notifications"),
        QStringLiteral("/v1/api-gateways"),
    };
    return paths;
}
