#include "platform/strongswan/StrongSwanInitiateLog.h"

namespace {

bool refusesCredentials(const QByteArray &line)
{
    return line.contains("received AUTHENTICATION_FAILED notify")  // the server's verdict on our AUTH
           || line.contains("EAP_FAILURE")                            // "received EAP_FAILURE, EAP authentication failed"
           || (line.startsWith("EAP_") && line.contains(" method failed"));  // e.g. wrong MSCHAPv2 password
}

} // namespace

bool StrongSwanInitiateLog::credentialsRefused() const
{
    for (const ViciMessage &line : m_lines) {
        if (refusesCredentials(line.value("msg")))
            return true;
    }
    return false;
}

QString StrongSwanInitiateLog::failureLines() const
{
    QStringList lines;
    for (const ViciMessage &line : m_lines) {
        const QByteArray text = line.value("msg");
        if (text.contains("fail") || text.contains("error") || text.contains("unacceptable"))
            lines.append(QString::fromUtf8(text));
    }
    return lines.join(u'\n');
}
