#pragma once

#include <functional>
#include <optional>

#include "app/updater/UpdateUserDriverProtocol.h"

// The updater's user driver that shows nothing: it answers the updater by itself, passes
// findings and a failed install to hooks, and holds the reply to a found update until triggerInstall() (an
// update button) answers it. From there the update goes through without another question.
class SilentUpdateUserDriver final : public UpdateUserDriverProtocol
{
public:
    std::function<void(const AppcastItem &)> onUpdateFound;
    std::function<void()> onUpdateNotFound;
    // An install the user asked for failed (download, verification or the hand-over); a failed
    // check stays a log line.
    std::function<void(const QString &error)> onInstallFailed;

    // Answers the held reply with the install choice, once; without one it does nothing.
    void triggerInstall();

    void showUserInitiatedUpdateCheck() override {}
    void showUpdateFound(const AppcastItem &item, InstallReply reply) override;
    void showUpdateNotFound(const QString &error, Acknowledgement acknowledgement) override;
    void showUpdaterError(const QString &error, Acknowledgement acknowledgement) override;
    void showDownloadInitiated() override;
    void showDownloadDidReceiveExpectedContentLength(quint64 bytes) override;
    void showDownloadDidStartVerifyingUpdate() override;
    void showReadyToInstall(InstallReply reply) override;
    void showInstallingUpdate(bool applicationWasTerminated) override;
    void showUpdateInstalled(bool relaunched, Acknowledgement acknowledgement) override;
    void showUpdateInFocus() override;
    void dismissUpdateInstallation() override;

private:
    std::optional<InstallReply> m_pendingReply;
    // From the user's install choice until the update is handed on or fails.
    bool m_installing = false;
};
