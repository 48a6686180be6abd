// Sends the cities list 1,000 times in a row and 1,000 times at once, through the API
// session and through a bare QNetworkAccessManager, and compares the times. Both decode
// the reply into the same records, so the ratio is the session layer's own cost.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/support/BenchService.h"
#include "bench/support/BenchTiming.h"
#include "core/api/session/APISession.h"
#include "core/model/CityRecords.h"
#include "tools/servicesim/core/ServiceSim.h"

namespace {

// The number of requests in each timed run.
constexpr int requestCount = 1000;

// Holds both request paths. m_failures is shared by every run of either path, so a failure
// anywhere fails the whole benchmark.
class Bench
{
public:
    explicit Bench(ServiceSim &sim)
        : m_url(sim.gatewayUrl(0).toString() + QStringLiteral("/v1/cities"))
    {
        // The bare path adds the simulator's CA to the default TLS configuration, and the session
        // gets the same CA through its configuration, so both check the same certificate.
        m_ssl = QSslConfiguration::defaultConfiguration();
        m_ssl.addCaCertificates(QSslCertificate::fromPath(sim.caCertificatePath()));
        SessionConfiguration configuration;
        configuration.extraCaCertificates = QSslCertificate::fromPath(sim.caCertificatePath());
        m_session = std::make_unique<APISession>(configuration);
    }

    // Bare: request, then decode the body into the same records, as any client would.
    void bare(int count, int inFlight)
    {
        int started = 0;
        int finished = 0;
        // This is a std::function so the finished handler can call it again. It captures locals by
        // reference, which works only because runUntil does not return until every request has
        // finished.
        std::function<void()> startOne = [&] {
            QNetworkRequest request{QUrl(m_url)};
            request.setSslConfiguration(m_ssl);
            request.setRawHeader("Content-Type", "application/json");
            QNetworkReply *reply = m_manager.get(request);
            ++started;
            // The reply is the context object, so the handler goes away with the reply.
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                try {
                    // An HTTP error, an empty list and a DecodingError each count one failure; the
                    // request still counts as finished.
                    if (reply->error() != QNetworkReply::NoError || decodeBody<CitiesResponse>(reply->readAll()).data.isEmpty())
                        ++m_failures;
                } catch (const DecodingError &) {
                    ++m_failures;
                }
                reply->deleteLater();
                ++finished;
                // Each completion starts one more request until count have started, so inFlight
                // stays outstanding. With count 1000, inFlight 1 runs requests strictly one after
                // another, while inFlight 1000 starts them all at once.
                if (started < count)
                    startOne();
            });
        };
        // Checking i < count keeps an inFlight larger than count from overshooting.
        for (int i = 0; i < inFlight && i < count; ++i)
            startOne();
        runUntil([&] { return finished == count; });
    }

    void pipeline(int count, int inFlight)
    {
        int finished = 0;
        int started = 0;
        std::function<void()> startOne = [&] {
            // started is raised before fetchCities, so done's check already includes this request.
            ++started;
            fetchCities([&] {
                ++finished;
                if (started < count)
                    startOne();
            });
        };
        for (int i = 0; i < inFlight && i < count; ++i)
            startOne();
        runUntil([&] { return finished == count; });
    }

    int failures() const { return m_failures; }

private:
    static TargetType cities()
    {
        // Uses the same path, method and header as the bare request, so both fetch identical
        // replies.
        return {QStringLiteral("/v1/cities"), HttpMethod::get, {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}},
                std::nullopt, ParameterEncoding::url};
    }
    // One call through the session; the dropped task runs on.
    QCoro::Task<> fetchCities(std::function<void()> done)
    {
        try {
            TargetType target = cities();
            const CitiesResponse list = co_await m_session->performRequest<CitiesResponse>(std::move(target), m_url);
            if (list.data.isEmpty())
                ++m_failures;
        } catch (const std::exception &) {
            ++m_failures;
        }
        done();
    }

    QString m_url;
    QSslConfiguration m_ssl;
    QNetworkAccessManager m_manager;
    std::unique_ptr<APISession> m_session;
    int m_failures = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<ServiceSim> sim = startLocalService();
    if (!sim)
        return 1;

    Bench bench(*sim);
    // Fifty sequential requests on each path open connections and TLS sessions before any timing.
    bench.bare(50, 1); // warm-up: connections and TLS sessions
    bench.pipeline(50, 1);

    // Rounds alternate the two paths; the fastest round of each counts, so a busy
    // machine slows both alike rather than one.
    constexpr int rounds = 3;
    // These start far above any real time, so the first round's times always replace them.
    double bareSequential = 1e12, pipelineSequential = 1e12, bareConcurrent = 1e12, pipelineConcurrent = 1e12;
    for (int round = 0; round < rounds; ++round) {
        bareSequential = std::min(bareSequential, millisecondsOf([&] { bench.bare(requestCount, 1); }));
        pipelineSequential = std::min(pipelineSequential, millisecondsOf([&] { bench.pipeline(requestCount, 1); }));
        bareConcurrent = std::min(bareConcurrent, millisecondsOf([&] { bench.bare(requestCount, requestCount); }));
        pipelineConcurrent = std::min(pipelineConcurrent, millisecondsOf([&] { bench.pipeline(requestCount, requestCount); }));
    }

    std::printf("sequential: bare %.1f ms, pipeline %.1f ms\n", bareSequential, pipelineSequential);
    std::printf("concurrent: bare %.1f ms, pipeline %.1f ms\n", bareConcurrent, pipelineConcurrent);
    // Any failed request ends the run with status 1, before a ratio is printed.
    if (bench.failures() > 0) {
        std::printf("failed requests: %d\n", bench.failures());
        return 1;
    }
    // Sequential and concurrent times are summed per path. For example, pipeline 600 + 300 ms
    // against bare 500 + 250 ms gives 900 / 750 = 1.20.
    const double ratio = (pipelineSequential + pipelineConcurrent) / (bareSequential + bareConcurrent);
    std::printf("pipeline ratio: %.2f (target <= 1.2)\n", ratio);
    return 0;
}
