#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcorotask.h>

class QNetworkAccessManager;
class QNetworkRequest;

class UpdateTransferError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The updater's HTTPS transfers, trusting the system's authorities and the given ones. Every
// transfer ends: each stalls out after its timeout without progress. Plain HTTP is refused, also
// through a redirect.
class UpdateTransfer
{
public:
    explicit UpdateTransfer(QList<QSslCertificate> extraCaCertificates = {});
    ~UpdateTransfer();

    // The body of a 2xx reply. Throws UpdateTransferError for any other outcome, and as soon as
    // more than `maximumBytes` are announced or arrive.
    QCoro::Task<QByteArray> fetch(QUrl url, qint64 maximumBytes, std::chrono::milliseconds timeout) const;

    // Writes a 2xx reply's body to `path` (replaced only by a complete transfer), refusing one
    // past `maximumBytes` as fetch() does. `expectedLength` hears the announced length.
    QCoro::Task<> download(QUrl url, QString path, qint64 maximumBytes, std::chrono::milliseconds timeout,
                           std::function<void(qint64)> expectedLength) const;

    // The length a 2xx HEAD reply announces; none without a reply, for another status or
    // without a Content-Length.
    QCoro::Task<std::optional<quint64>> contentLength(QUrl url, std::chrono::milliseconds timeout) const;

private:
    QNetworkRequest requestFor(const QUrl &url, std::chrono::milliseconds timeout) const;

    QSslConfiguration m_ssl;
    // Shared with the transfers in flight, which may outlive this object.
    std::shared_ptr<QNetworkAccessManager> m_network;
};
