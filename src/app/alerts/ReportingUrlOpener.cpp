#include "app/alerts/ReportingUrlOpener.h"

#include <QUrl>

#include "app/alerts/CustomAlertManager.h"
#include "text/TextCatalog.h"

ReportingUrlOpener::ReportingUrlOpener(std::unique_ptr<UrlOpenerProtocol> desktop, CustomAlertManager &toasts)
    : m_desktop(std::move(desktop))
    , m_toasts(toasts)
{
}

bool ReportingUrlOpener::openUrl(const QUrl &url)
{
    const bool opened = m_desktop->openUrl(url);
    if (!opened && !url.isLocalFile()) {
        const auto &texts = R::string().localizable();
        m_toasts.raiseError(texts.error().text(), texts.opening_error().text());
    }
    return opened;
}
