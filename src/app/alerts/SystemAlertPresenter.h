#pragma once

#include <qcorotask.h>

// The two auto-connect questions as application-modal warning dialogs. Each call makes a new
// dialog with its texts read anew, and answers once the user has chosen; the caller's task waits,
// the event loop runs on.
class SystemAlertPresenter
{
public:
    SystemAlertPresenter() = delete;

    // "keep_autoconnect" (the default button) or "disable_autoconnect": true for the second.
    static QCoro::Task<bool> showAutoConnectDisconnectWarning();
    // "ok" (the default button) or "cancel": true for the first.
    static QCoro::Task<bool> showAutoConnectConfigurationChangeWarning();
};
