/*
 * Finds a launcher for the URL, starts it in a WatchedLaunch, and reports a later failure through
 * openFailed. The return value only says whether a launcher was found.
 */
#include "platform/urlopener/UrlOpener.h"

#include "platform/log/PlatformLog.h"
#include "platform/urlopener/UrlLauncher.h"
#include "platform/urlopener/WatchedLaunch.h"

bool UrlOpener::openUrl(const QUrl &url)
{
    const QString launcher = urlLauncher(url);
    if (launcher.isEmpty()) {
        qCWarning(lcPlatform) << "no program on this machine to open" << url.toString();
        return false;
    }
    auto *launch = new WatchedLaunch(this);
    // The launch is deleted on its ended signal, whatever the outcome; as a child of the opener it
    // also goes when the opener does.
    connect(launch, &WatchedLaunch::ended, this, [this, launch, launcher, url](bool succeeded) {
        launch->deleteLater();
        if (succeeded)
            return;
        qCWarning(lcPlatform) << launcher << "could not open" << url.toString();
        emit openFailed(url);
    });
    // toEncoded gives percent-encoded ASCII, so the Latin-1 conversion passes it unchanged as one
    // argument.
    launch->start(launcher, {QString::fromLatin1(url.toEncoded())});
    return true;
}
