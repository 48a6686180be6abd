#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <chrono>

#include <qcorotask.h>

class BundleInformation;

// Asks public connectivity checks, over plain HTTP and one at a time, whether the internet is
// really reachable: one endpoint answering its expected status is enough.
class InternetProbe : public QObject
{
    Q_OBJECT
public:
    struct Endpoint
    {
        QUrl url;
        int expectedStatus = 200;
        bool operator==(const Endpoint &) const = default;
    };

    // The probe table; the run configuration's CONNECTIVITY_PROBES (three base URLs, in table
    // order) replaces the public hosts when it names exactly three.
    static QList<Endpoint> configuredEndpoints(const BundleInformation &information);

    InternetProbe(QList<Endpoint> endpoints, std::chrono::milliseconds timeout, QObject *parent = nullptr);
    ~InternetProbe() override;

    // One cycle: the endpoints in order, each within the timeout, until one answers as expected.
    QCoro::Task<bool> checkRealInternetAccess();
    // Ends every cycle under way: their requests fail at once and they answer false.
    void cancel();

signals:
    void cancelled();

private:
    QList<Endpoint> m_endpoints;
    std::chrono::milliseconds m_timeout;
    // Deleted on the next turn of the event loop: a cycle cut off by cancel() still gets its
    // aborted reply then, instead of waiting on a reply deleted under it.
    QNetworkAccessManager *m_network;
    int m_generation = 0;
};
