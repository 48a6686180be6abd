/*
 * Builds the probe endpoints from a fixed table of host, path and expected status, then checks
 * real internet access by fetching them in turn through its own network manager. A cycle snapshots
 * a generation counter and the endpoint list. cancel() bumps the counter and emits cancelled,
 * which aborts the cycle's in-flight reply, so each cycle begun before the cancel answers false.
 */
#include "core/vpn/InternetProbe.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QPointer>
#include <qcoronetworkreply.h>

#include "core/links/BundleInformation.h"

namespace {

struct Row
{
    const char *publicHost;
    const char *path;
    int expectedStatus;
};

const Row kRows[] = {
    {"http://connectivitycheck.gstatic.com", "/generate_204", 204},
    {"http://www.msftconnecttest.com", "/connecttest.txt", 200},
    {"http://captive.apple.com", "/hotspot-detect.html", 200},
};

} // namespace

QList<InternetProbe::Endpoint> InternetProbe::configuredEndpoints(const BundleInformation &information)
{
    const QJsonArray hosts = information.value(QStringLiteral("CONNECTIVITY_PROBES")).toArray();
    // The configured hosts are used only when their count equals the table's three rows; any other
    // count, including none, keeps every public host.
    const bool configured = hosts.size() == static_cast<qsizetype>(std::size(kRows));
    QList<Endpoint> endpoints;
    for (qsizetype i = 0; i < static_cast<qsizetype>(std::size(kRows)); ++i) {
        const QString host = configured ? hosts[i].toString() : QString::fromLatin1(kRows[i].publicHost);
        endpoints.append({QUrl(host + QLatin1String(kRows[i].path)), kRows[i].expectedStatus});
    }
    return endpoints;
}

InternetProbe::InternetProbe(QList<Endpoint> endpoints, std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent), m_endpoints(std::move(endpoints)), m_timeout(timeout), m_network(new QNetworkAccessManager)
{
}

InternetProbe::~InternetProbe()
{
    cancel();
    m_network->deleteLater();
}

QCoro::Task<bool> InternetProbe::checkRealInternetAccess()
{
    QPointer self(this);
    const int generation = m_generation;
    // The list is copied because the object may be destroyed while the coroutine is suspended;
    // self and the generation are rechecked before each request.
    const QList<Endpoint> endpoints = m_endpoints;
    for (const Endpoint &endpoint : endpoints) {
        if (!self || generation != m_generation)
            co_return false;
        // An invalid URL is skipped and the next endpoint tried.
        if (!endpoint.url.isValid())
            continue;
        QNetworkRequest request(endpoint.url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // a captive portal redirects to its sign-in page: that is no internet
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(static_cast<int>(m_timeout.count()));
        QPointer<QNetworkReply> reply = m_network->get(request);
        connect(this, &InternetProbe::cancelled, reply, &QNetworkReply::abort);
        // The wait is bounded by the same timeout as the transfer; a reply deleted meanwhile ends
        // the cycle as false.
        const bool finished = co_await qCoro(reply.data()).waitForFinished(m_timeout);
        if (!reply)
            co_return false;
        if (!finished)
            reply->abort();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply aborted by cancel() or by the timeout counts as no answer, even if a status code
        // arrived.
        const bool answered = finished && reply->error() != QNetworkReply::OperationCanceledError;
        reply->deleteLater();
        // Success needs the exact expected status, e.g. 204 for the first row; any other status,
        // redirects included, moves on to the next endpoint.
        if (answered && status == endpoint.expectedStatus)
            co_return self && generation == m_generation;
    }
    co_return false;
}

void InternetProbe::cancel()
{
    ++m_generation;
    emit cancelled();
}
