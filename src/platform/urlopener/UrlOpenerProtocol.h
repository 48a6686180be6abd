#pragma once

#include <QUrl>

// Hands a web address to the desktop, which opens it in the user's browser.
class UrlOpenerProtocol
{
public:
    virtual ~UrlOpenerProtocol() = default;
    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;
};
