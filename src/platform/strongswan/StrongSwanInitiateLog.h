#pragma once

#include <QList>
#include <QString>

#include "platform/vici/ViciMessage.h"

// What charon's log of one initiate (its control-log messages) says about why the attempt failed.
class StrongSwanInitiateLog
{
public:
    explicit StrongSwanInitiateLog(QList<ViciMessage> lines) : m_lines(std::move(lines)) {}

    // The server refused our credentials: the EAP exchange failed, or it answered AUTHENTICATION_FAILED.
    // (Our own refusal of the server's certificate is not this: a retry may meet the genuine server.)
    bool credentialsRefused() const;
    // The lines that report a failure, one per line, for our own log.
    QString failureLines() const;

private:
    QList<ViciMessage> m_lines;
};
