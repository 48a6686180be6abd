/*
 * Marks the client configured, once per process, and logs that the data stays local.
 */
#include "platform/hosted/HostedClient.h"

#include <QLoggingCategory>
#include <atomic>

Q_LOGGING_CATEGORY(lcHosted, "varnhold.hosted")

namespace {
std::atomic_bool configured = false;
}

void HostedClient::configure()
{
    // exchange lets only the first of concurrent or repeated calls log.
    if (configured.exchange(true))
        return;
    qCInfo(lcHosted) << "analytics and crash reports stay on this machine";
}

bool HostedClient::isConfigured()
{
    return configured;
}
