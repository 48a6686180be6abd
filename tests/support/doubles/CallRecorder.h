#pragma once

#include <QStringList>
#include <functional>

// What a recording double keeps of the calls it gets: their names in order in `calls`, and, when
// given a log shared with other doubles, the same names behind a prefix in that log.
// `onCall` looks at the world right then.
class CallRecorder
{
public:
    CallRecorder() = default;
    CallRecorder(QStringList &sharedLog, QString prefix) : m_sharedLog(&sharedLog), m_prefix(std::move(prefix)) {}

    void record(const QString &call)
    {
        calls.append(call);
        if (m_sharedLog)
            m_sharedLog->append(m_prefix + call);
        if (onCall)
            onCall(call);
    }

    QStringList calls;
    std::function<void(const QString &call)> onCall;

private:
    QStringList *m_sharedLog = nullptr;
    QString m_prefix;
};
