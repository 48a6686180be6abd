#pragma once

// The hosted analytics, crash-report and remote-configuration client, configured once at launch.
class HostedClient
{
public:
    static void configure();
    static bool isConfigured();
};
