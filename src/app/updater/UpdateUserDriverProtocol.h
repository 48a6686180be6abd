#pragma once

#include <QString>
#include <functional>

#include "platform/update/AppcastItem.h"

// Whoever stands for the user in an update: the updater asks and tells it by role, always on
// the main thread.
class UpdateUserDriverProtocol
{
public:
    // Calling it is the install choice; the updater takes only the first call.
    using InstallReply = std::function<void()>;
    using Acknowledgement = std::function<void()>;

    virtual ~UpdateUserDriverProtocol() = default;

    virtual void showUserInitiatedUpdateCheck() = 0;
    // A release above the running build. A later finding replaces the reply.
    virtual void showUpdateFound(const AppcastItem &item, InstallReply reply) = 0;
    virtual void showUpdateNotFound(const QString &error, Acknowledgement acknowledgement) = 0;
    // The feed could not be read, or the update could not be downloaded, verified or installed.
    virtual void showUpdaterError(const QString &error, Acknowledgement acknowledgement) = 0;
    virtual void showDownloadInitiated() = 0;
    virtual void showDownloadDidReceiveExpectedContentLength(quint64 bytes) = 0;
    // The file has arrived and is being checked before anything is done with it.
    virtual void showDownloadDidStartVerifyingUpdate() = 0;
    virtual void showReadyToInstall(InstallReply reply) = 0;
    virtual void showInstallingUpdate(bool applicationWasTerminated) = 0;
    virtual void showUpdateInstalled(bool relaunched, Acknowledgement acknowledgement) = 0;
    // The user asked for a check while a found update waits for the choice.
    virtual void showUpdateInFocus() = 0;
    // The waiting update is no longer offered.
    virtual void dismissUpdateInstallation() = 0;
};
