#pragma once

#include <memory>

#include "platform/urlopener/UrlOpenerProtocol.h"

class CustomAlertManager;

// The desktop's opener, with a web page that the desktop cannot open (no browser, say) reported by
// an error toast: the sign-in and sign-up pages open only in the browser, and a click on them that
// opened nothing left the user without a word. A browser that fails after the click is reported too.
class ReportingUrlOpener final : public UrlOpenerProtocol
{
    Q_OBJECT
public:
    ReportingUrlOpener(std::unique_ptr<UrlOpenerProtocol> desktop, CustomAlertManager &toasts);

    // Local files are not web pages: whoever opens one reports its failure in its own words.
    bool openUrl(const QUrl &url) override;

private:
    void report(const QUrl &url);

    std::unique_ptr<UrlOpenerProtocol> m_desktop;
    CustomAlertManager &m_toasts;
};
