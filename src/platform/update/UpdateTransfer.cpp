/*
 * Runs the updater's HTTPS requests through one shared QNetworkAccessManager and turns each reply
 * into a coroutine result. requestFor builds every request with the HTTPS check, the extra
 * authorities, the stall timeout and the redirect policy. fetch keeps a small body in memory,
 * download streams one into a QSaveFile, and contentLength sends a HEAD. On each GET, a SizeGuard
 * aborts a reply that announces or delivers more than the cap, and throwUnlessSucceeded turns the
 * finished reply into an UpdateTransferError. ReplyPointer owns each reply, so it is disconnected
 * and deleted later when its coroutine ends.
 */
#include "platform/update/UpdateTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSslConfiguration>

#include <qcoronetworkreply.h>

namespace {
using ReplyPointer = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)>;

ReplyPointer own(QNetworkReply *reply)
{
    // The coroutine can resume, and end, from within the reply's finished signal, so the reply is
    // deleted through the event loop rather than at once.
    return ReplyPointer(reply, [](QNetworkReply *r) {
        r->disconnect();  // the slots below point into the ended transfer
        r->deleteLater();
    });
}

bool succeeded(const QNetworkReply &reply)
{
    // Both checks are needed. A redirect that was not followed finishes with NoError but status
    // 302, and a reply without an HTTP status reads 0; both are rejected here.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

// Aborting inside the reply's own signal would end the transfer while the slot still runs.
void abortLater(QNetworkReply &reply)
{
    QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

// Aborts the reply once it announces or delivers more than the cap.
class SizeGuard
{
public:
    SizeGuard(QNetworkReply &reply, qint64 maximumBytes) : m_reply(reply), m_maximumBytes(maximumBytes)
    {
        // Runs when the headers arrive, so an oversized Content-Length aborts before any body is
        // taken. The reply is the context, so the handler goes away with it.
        QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply, [this] {
            const QVariant announced = m_reply.header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid() && announced.toLongLong() > m_maximumBytes)
                exceed();
        });
    }
    // Callers pass the bytes received so far in total, not one chunk. With a cap of 1000, totals
    // of 600 and then 1100 abort on the second call.
    void check(qint64 arrived)
    {
        if (arrived > m_maximumBytes)
            exceed();
    }
    bool exceeded() const { return m_exceeded; }
    std::string message() const { return "more than " + std::to_string(m_maximumBytes) + " bytes"; }

private:
    void exceed()
    {
        // Only the first excess queues an abort; later checks change nothing, and exceeded() stays
        // true for the error message.
        if (!m_exceeded) {
            m_exceeded = true;
            abortLater(m_reply);
        }
    }
    QNetworkReply &m_reply;
    qint64 m_maximumBytes;
    bool m_exceeded = false;
};

void throwUnlessSucceeded(const QNetworkReply &reply, const SizeGuard &guard)
{
    // The cap is tested first because the queued abort leaves the reply with a cancellation error,
    // which would otherwise be reported instead of the cap.
    if (guard.exceeded())
        throw UpdateTransferError("refusing " + reply.url().toString().toStdString() + ": " + guard.message());
    if (!succeeded(reply))
        throw UpdateTransferError(reply.url().toString().toStdString() + ": " + reply.errorString().toStdString());
}
} // namespace

UpdateTransfer::UpdateTransfer(QList<QSslCertificate> extraCaCertificates)
    : m_ssl(QSslConfiguration::defaultConfiguration())
    , m_network(std::make_shared<QNetworkAccessManager>())
{
    // The extra authorities are added to the system's default set, so both are trusted.
    m_ssl.addCaCertificates(extraCaCertificates);
}

UpdateTransfer::~UpdateTransfer() = default;

QNetworkRequest UpdateTransfer::requestFor(const QUrl &url, std::chrono::milliseconds timeout) const
{
    // Every transfer builds its request here, so a URL that failed to parse or is not HTTPS throws
    // before anything goes out.
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        throw UpdateTransferError("refusing an address that is not HTTPS: " + url.toString().toStdString());
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    // The transfer timeout counts time without progress, not total time, so a slow but steady
    // download is not cut off.
    request.setTransferTimeout(int(timeout.count()));
    // a redirect may move host, never down to plain HTTP
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

QCoro::Task<QByteArray> UpdateTransfer::fetch(QUrl url, qint64 maximumBytes, std::chrono::milliseconds timeout) const
{
    const QNetworkRequest request = requestFor(url, timeout);
    // This local copy keeps the manager alive for this coroutine even if the UpdateTransfer is
    // destroyed while it waits.
    const std::shared_ptr<QNetworkAccessManager> network = m_network;
    const ReplyPointer reply = own(network->get(request));
    SizeGuard guard(*reply, maximumBytes);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [&guard, r = reply.get()] { guard.check(r->bytesAvailable()); });
    co_await qCoro(reply.get()).waitForFinished();
    // Checked once more, so the cap holds even if the last bytes came in with no readyRead handled
    // after them.
    guard.check(reply->bytesAvailable());
    throwUnlessSucceeded(*reply, guard);
    co_return reply->readAll();
}

QCoro::Task<> UpdateTransfer::download(QUrl url, QString path, qint64 maximumBytes, std::chrono::milliseconds timeout,
                                       std::function<void(qint64)> expectedLength) const
{
    const QNetworkRequest request = requestFor(url, timeout);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UpdateTransferError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    const std::shared_ptr<QNetworkAccessManager> network = m_network;
    const ReplyPointer reply = own(network->get(request));
    SizeGuard guard(*reply, maximumBytes);
    // Counts every byte taken from the reply. After the cap is passed, chunks are still drained
    // but no longer written.
    qint64 written = 0;
    bool writeFailed = false;
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        written += chunk.size();
        guard.check(written);
        // A short write marks the transfer failed and queues one abort. After the wait, that file
        // error is thrown ahead of the network error the abort causes.
        if (!guard.exceeded() && file.write(chunk) != chunk.size() && !writeFailed) {
            writeFailed = true;
            abortLater(*reply);
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // Only a 2xx reply's length is reported, so the headers of an error page or a redirect
        // step are never passed on as the file's length.
        if (announced.isValid() && expectedLength && succeeded(*reply))
            expectedLength(announced.toLongLong());
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    co_await qCoro(reply.get()).waitForFinished();
    // Drains what is left, since the last readyRead may not have taken everything before finished.
    take();
    if (writeFailed)
        throw UpdateTransferError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    throwUnlessSucceeded(*reply, guard);
    // The target is replaced only here. On any throw above, the QSaveFile is destroyed without a
    // commit and any file already at the path stays as it was.
    if (!file.commit())
        throw UpdateTransferError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

QCoro::Task<std::optional<quint64>> UpdateTransfer::contentLength(QUrl url, std::chrono::milliseconds timeout) const
{
    const QNetworkRequest request = requestFor(url, timeout);
    const std::shared_ptr<QNetworkAccessManager> network = m_network;
    const ReplyPointer reply = own(network->head(request));
    co_await qCoro(reply.get()).waitForFinished();
    // an error page's length is not the file's
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // A negative length cannot be a file's, and it would wrap around in quint64.
    if (!succeeded(*reply) || !announced.isValid() || announced.toLongLong() < 0)
        co_return std::nullopt;
    co_return quint64(announced.toLongLong());
}
