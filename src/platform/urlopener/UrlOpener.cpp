#include "platform/urlopener/UrlOpener.h"

#include <QDesktopServices>

#include "platform/log/PlatformLog.h"

bool UrlOpener::openUrl(const QUrl &url)
{
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcPlatform) << "the desktop could not open" << url.toString();
    return opened;
}
