#pragma once

#include <QObject>
#include <QUrl>

// Hands a web address to the desktop, which opens it in the user's browser.
class UrlOpenerProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;

signals:
    // An address that openUrl handed on, whose opener then failed: a browser only ends with its
    // verdict after openUrl has returned.
    void openFailed(const QUrl &url);
};
