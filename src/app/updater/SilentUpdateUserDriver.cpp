/*
 * Stands in for the user without showing anything: it logs each updater event, answers the
 * updater's acknowledgements and ready-to-install step at once, and passes findings, "no update"
 * and a failed install to the hooks. A found update's reply is held in m_pendingReply until
 * triggerInstall() or showUpdateInFocus() answers it. m_installing runs from that answer until the
 * update is installed or an error arrives.
 */
#include "app/updater/SilentUpdateUserDriver.h"

#include <utility>

#include "platform/update/UpdateLog.h"

// The held reply is answered at most once: a second call finds the field empty and stops at the
// early return.
void SilentUpdateUserDriver::triggerInstall()
{
    if (!m_pendingReply) {
        qCInfo(lcUpdate).noquote() << "⚠️ [UpdateDriver] no update reply available to install";
        return;
    }
    qCInfo(lcUpdate).noquote() << "⬇️ [UpdateDriver] installing the update the user asked for";
    // out of the field before it runs: it may lead straight to another finding
    const InstallReply reply = std::move(*m_pendingReply);
    // After the move the optional still holds a moved-from function, so it is emptied here for the
    // check above to see that no reply is held.
    m_pendingReply.reset();
    // The flag is set before the reply runs, so an error reported while the reply runs counts as a
    // failed install.
    m_installing = true;
    reply();
}

void SilentUpdateUserDriver::showUpdateFound(const AppcastItem &item, InstallReply reply)
{
    qCInfo(lcUpdate).noquote() << "🔔 [UpdateDriver] update found: version" << item.version << "display version"
                               << item.displayVersion;
    if (onUpdateFound)
        onUpdateFound(item);
    // The hook runs before the reply is stored, so a triggerInstall() made from within the hook
    // would find only an earlier reply.
    m_pendingReply = std::move(reply);
    qCInfo(lcUpdate).noquote() << "⏳ [UpdateDriver] waiting for the user to install";
}

void SilentUpdateUserDriver::showUpdateNotFound(const QString &error, Acknowledgement acknowledgement)
{
    qCInfo(lcUpdate).noquote() << "ℹ️ [UpdateDriver] no update found:" << error;
    if (onUpdateNotFound)
        onUpdateNotFound();
    acknowledgement();
}

void SilentUpdateUserDriver::showUpdaterError(const QString &error, Acknowledgement acknowledgement)
{
    qCWarning(lcUpdate).noquote() << "❌ [UpdateDriver] updater error:" << error;
    // the user pressed the button and waits for something to happen
    if (std::exchange(m_installing, false) && onInstallFailed)
        onInstallFailed(error);
    acknowledgement();
}

void SilentUpdateUserDriver::showDownloadInitiated()
{
    qCInfo(lcUpdate).noquote() << "⬇️ [UpdateDriver] download started";
}

void SilentUpdateUserDriver::showDownloadDidReceiveExpectedContentLength(quint64 bytes)
{
    qCInfo(lcUpdate).noquote() << "📦 [UpdateDriver] expected download size:" << bytes << "bytes";
}

void SilentUpdateUserDriver::showDownloadDidStartVerifyingUpdate()
{
    qCInfo(lcUpdate).noquote() << "🔍 [UpdateDriver] checking the downloaded update";
}

void SilentUpdateUserDriver::showReadyToInstall(InstallReply reply)
{
    qCInfo(lcUpdate).noquote() << "✅ [UpdateDriver] ready to install";
    // Answered at once, so a download the user started goes on to install without a second
    // question.
    reply();
}

void SilentUpdateUserDriver::showInstallingUpdate(bool applicationWasTerminated)
{
    qCInfo(lcUpdate).noquote() << "⚙️ [UpdateDriver] installing; application terminated:"
                               << (applicationWasTerminated ? "true" : "false");
}

void SilentUpdateUserDriver::showUpdateInstalled(bool, Acknowledgement acknowledgement)
{
    // From here a later updater error is no longer taken for a failed install.
    m_installing = false;
    acknowledgement();
}

void SilentUpdateUserDriver::showUpdateInFocus()
{
    qCInfo(lcUpdate).noquote() << "🎯 [UpdateDriver] the found update came into focus";
    // A check asked for while an update waits is taken as the install press.
    triggerInstall();
}

void SilentUpdateUserDriver::dismissUpdateInstallation()
{
    qCInfo(lcUpdate).noquote() << "🚫 [UpdateDriver] update installation dismissed";
    // Only the reply is dropped: m_installing is left as it is.
    m_pendingReply.reset();
}
