#pragma once

#include <qcorotask.h>

// What the shell asks of the VPN connection service.
class ShellVPNConnectionServiceProtocol
{
public:
    virtual ~ShellVPNConnectionServiceProtocol() = default;
    // Resumes a stored pause that has run out, else re-arms its timer; never fails.
    virtual QCoro::Task<> checkAndResumePauseIfExpired() = 0;
};
