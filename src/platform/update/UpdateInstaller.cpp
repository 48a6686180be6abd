/*
 * Passes the file's path to the URL opener as a local file URL and returns its verdict.
 */
#include "platform/update/UpdateInstaller.h"

#include <QUrl>

#include "platform/urlopener/UrlOpenerProtocol.h"

bool DesktopUpdateInstaller::install(const QString &path)
{
    return m_urlOpener.openUrl(QUrl::fromLocalFile(path));
}
