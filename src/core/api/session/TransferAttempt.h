#pragma once

#include <QByteArray>
#include <QHash>
#include <QNetworkReply>
#include <QObject>
#include <memory>
#include <optional>

#include "core/api/session/CancellationToken.h"
#include "core/api/session/HTTPResponse.h"

class ClockTimer;

// Watches one reply under a deadline, a size cap and the caller's token, and reports
// once through finished(), always from the event loop (never inside the reply's own signals).
class TransferAttempt : public QObject
{
    Q_OBJECT
public:
    TransferAttempt(QNetworkReply *reply, std::unique_ptr<ClockTimer> deadline, std::chrono::milliseconds timeout,
                    qint64 maximumBytes, const CancellationToken &token);
    ~TransferAttempt() override;

    bool isFinished() const { return m_result.has_value(); }
    const HTTPResponse &result() const { return *m_result; }
    // Ends the attempt as a cancellation (the session is going away).
    void cancel();

signals:
    void finished();

private:
    enum class Abort { none, timedOut, tooLarge, cancelled };
    void abort(Abort reason);
    void checkSize();
    void complete();

    std::unique_ptr<QNetworkReply> m_reply;
    std::unique_ptr<ClockTimer> m_deadline;
    qint64 m_maximumBytes;
    Abort m_abort = Abort::none;
    std::optional<HTTPResponse> m_result;
};
