#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <memory>
#include <stdexcept>

class QNetworkReply;

// Fills in the local service's sign-in page as a browser would, for a machine without one: it sends
// the page's form with the values the page filled in (its local account) and returns the address the
// page then sends the browser to, the client's callback.
class SignInStandIn
{
public:
    // The page's answers are trusted when they chain to one of `trusted` alone.
    explicit SignInStandIn(QList<QSslCertificate> trusted);

    // Throws Refused with the reason when `page` shows no sign-in form or does not send the
    // browser on to the client.
    QUrl signIn(const QUrl &page) const;

    struct Refused : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

private:
    // The finished reply, read within 10 s.
    std::unique_ptr<QNetworkReply> finished(QNetworkReply *reply) const;

    QList<QSslCertificate> m_trusted;
};
