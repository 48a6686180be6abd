#pragma once

#include <qcorotimer.h>

#include "core/api/clients/servers/ServersRepository.h"
#include "core/model/APIError.h"

using namespace std::chrono_literals;

// Answers the cities call on a later turn of the event loop, as the network would: with
// `cities`, or with an error when `failFetch` is set. The service has handled the answer by the
// time `answeredFetches` shows it.
class FakeServersRepository final : public ServersRepositoryProtocol
{
public:
    QCoro::Task<QList<City>> fetchCities() override
    {
        co_await QCoro::sleepFor(0ms);  // a zero timer: a later turn, no time
        ++answeredFetches;
        if (failFetch)
            throw APIError(QStringLiteral("Service unavailable"), APIError::ErrorCode::serverNotAvailable);
        QList<City> answer = cities;  // co_return would move from the member
        co_return answer;
    }
    QCoro::Task<ConnectModel> connect(bool, ServerObjectPtr, LocationForConnect, CancellationToken) override
    {
        co_return ConnectModel{};
    }

    QList<City> cities;
    bool failFetch = false;
    int answeredFetches = 0;
};
