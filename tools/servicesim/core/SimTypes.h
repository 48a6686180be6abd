#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <optional>

// One part of a multipart/form-data body, in arrival order.
struct SimPart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray body;
};

// A request as the local service saw it.
struct SimRequest
{
    int gateway = -1;  // index of the TLS gateway; -1 for the plain-HTTP listener
    QByteArray method; // "GET", "POST", ...
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QList<SimPart> parts;

    // First header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct SimReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;

    // {"data": data, "message": message}
    static SimReply envelope(const QJsonValue &data, const QString &message = QStringLiteral("OK"));
    // The service's error body {"message", "code"}.
    static SimReply error(int status, const QString &message, const QString &code);
};

// What a route does instead of its normal answer.
struct FaultPlan
{
    // Hold: answered when the test calls ServiceSim::releaseHeld(), for a reply that must stay
    // pending until the client has reached some state, however slowly it runs.
    enum class Action { Answer, Close, NeverAnswer, Hold };

    Action action = Action::Answer;
    std::optional<int> status;       // replaces the handler's status
    std::optional<QByteArray> body;  // replaces the handler's body
    std::chrono::milliseconds delay{0};
    int times = -1;                  // how many requests it applies to; -1: until cleared
};

using SimHandler = std::function<SimReply(const SimRequest &)>;
