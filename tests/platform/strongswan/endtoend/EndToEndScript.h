#pragma once

#include <QHash>
#include <QProcess>
#include <QStringList>
#include <chrono>

// A set-up script of an end-to-end test: it prints NAME=VALUE lines, then "ready", then answers
// commands on its stdin. It removes what it made when its stdin closes (also when the test process
// dies), and exits 77 with "skip: <why>" on stderr where the machine cannot make it.
class EndToEndScript
{
public:
    // `environment`: NAME=VALUE settings on top of the test's own.
    EndToEndScript(const QString &program, const QStringList &arguments, const QStringList &environment = {});
    // Closes the script's stdin and waits for it to clean up.
    ~EndToEndScript();

    // Whether the script got ready; otherwise skipReason() or error() tells why.
    bool isReady() const { return m_ready; }
    QString skipReason() const { return m_skipReason; }
    QString error() const { return m_error; }
    QString value(const QString &name) const { return m_values.value(name); }

    // Sends `command` and reads lines until one equals `last`; none when it does not come in time.
    QStringList ask(const QByteArray &command, const QString &last,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    QProcess m_process;
    QHash<QString, QString> m_values;
    bool m_ready = false;
    QString m_skipReason;
    QString m_error;
};
