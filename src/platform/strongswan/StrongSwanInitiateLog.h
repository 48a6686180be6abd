#pragma once

#include <QList>
#include <QString>

#include "platform/vici/ViciMessage.h"

// What charon's log of one initiate (its control-log messages) says about why the attempt failed.
class StrongSwanInitiateLog
{
public:
    enum class Failure {
        unknown,
        credentialsRefused,  // the EAP exchange failed, or the server answered AUTHENTICATION_FAILED
        serverNotTrusted,    // we refused the server: its certificate, chain or identity is not the one we pin
        serverSilent,        // charon gave up retransmitting: nothing answered
    };

    explicit StrongSwanInitiateLog(QList<ViciMessage> lines) : m_lines(std::move(lines)) {}

    Failure failure() const;
    // The lines that report a failure, one per line, for our own log.
    QString failureLines() const;

private:
    bool anyLine(bool (*matches)(const QByteArray &line)) const;

    QList<ViciMessage> m_lines;
};
