/*
 * Classifies charon's control-log lines from one initiate by matching substrings of each message's
 * "msg" value. failure checks the categories in a fixed order: credentials outrank server trust,
 * which outranks silence. failureLines keeps the lines that match a broader set of words, for
 * logging.
 */
#include "platform/strongswan/StrongSwanInitiateLog.h"

#include <algorithm>

namespace {

bool refusesCredentials(const QByteArray &line)
{
    return line.contains("received AUTHENTICATION_FAILED notify")  // the server's verdict on our AUTH
           || line.contains("EAP_FAILURE")                            // "received EAP_FAILURE, EAP authentication failed"
           || (line.startsWith("EAP_") && line.contains(" method failed"));  // e.g. wrong MSCHAPv2 password
}

bool refusesServer(const QByteArray &line)
{
    return line.contains("constraint check failed")  // e.g. "peer not authenticated by CA '...'"
           || (line.contains("no trusted ") && line.contains(" public key found for"))  // no chain to a pinned CA
           || (line.contains("peer config") && line.contains(" unacceptable"));
}

bool findsNoAnswer(const QByteArray &line)
{
    return line.contains("giving up after") || line.contains("peer not responding");
}

} // namespace

bool StrongSwanInitiateLog::anyLine(bool (*matches)(const QByteArray &line)) const
{
    // The test is true as soon as any single line matches; an empty log never matches.
    return std::any_of(m_lines.cbegin(), m_lines.cend(),
                       [matches](const ViciMessage &line) { return matches(line.value("msg")); });
}

StrongSwanInitiateLog::Failure StrongSwanInitiateLog::failure() const
{
    // The order decides mixed logs. A log with both an EAP failure and a retransmission give-up
    // reports credentialsRefused.
    if (anyLine(refusesCredentials))
        return Failure::credentialsRefused;
    if (anyLine(refusesServer))
        return Failure::serverNotTrusted;
    if (anyLine(findsNoAnswer))
        return Failure::serverSilent;
    return Failure::unknown;
}

QString StrongSwanInitiateLog::failureLines() const
{
    QStringList lines;
    for (const ViciMessage &line : m_lines) {
        const QByteArray text = line.value("msg");
        // These words are broader than the classifiers, so lines that decide no category, such as
        // any line containing "error", still appear.
        if (text.contains("fail") || text.contains("error") || text.contains("unacceptable")
            || text.contains("no trusted") || text.contains("giving up"))
            lines.append(QString::fromUtf8(text));
    }
    // Yields an empty string when no line matches.
    return lines.join(u'\n');
}
