#pragma once

#include "platform/urlopener/UrlOpenerProtocol.h"

// Opens an address with the desktop's launcher or the user's browser (see urlLauncher) and watches
// it: a launcher that then fails, as xdg-open without a handler or a BROWSER that cannot open the
// page, is reported by openFailed. A browser still open when the opener goes runs on.
class UrlOpener final : public UrlOpenerProtocol
{
    Q_OBJECT
public:
    using UrlOpenerProtocol::UrlOpenerProtocol;

    // False when no program on this machine opens it.
    bool openUrl(const QUrl &url) override;
};
