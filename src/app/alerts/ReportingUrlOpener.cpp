/*
 * Wraps the desktop opener and turns a failed web-page open into an error toast on the given
 * manager. A failure the opener returns at once is reported here; one it signals later is reported
 * and also re-emitted as this opener's openFailed.
 */
#include "app/alerts/ReportingUrlOpener.h"

#include <QUrl>

#include "app/alerts/CustomAlertManager.h"
#include "text/TextCatalog.h"

ReportingUrlOpener::ReportingUrlOpener(std::unique_ptr<UrlOpenerProtocol> desktop, CustomAlertManager &toasts)
    : m_desktop(std::move(desktop))
    , m_toasts(toasts)
{
    connect(m_desktop.get(), &UrlOpenerProtocol::openFailed, this, [this](const QUrl &url) {
        report(url);
        emit openFailed(url);
    });
}

bool ReportingUrlOpener::openUrl(const QUrl &url)
{
    const bool opened = m_desktop->openUrl(url);
    if (!opened)
        report(url);
    return opened;
}

void ReportingUrlOpener::report(const QUrl &url)
{
    if (url.isLocalFile())
        return;
    const auto &texts = R::string().localizable();
    // raiseError only queues the toast, so openUrl returns before the toast appears.
    m_toasts.raiseError(texts.error().text(), texts.opening_error().text());
}
