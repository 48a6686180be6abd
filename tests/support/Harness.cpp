/*
 * Event-loop and environment helpers for tests. waitUntil polls a condition while events are
 * processed, until the condition holds or the time runs out. pumpEvents processes events for a
 * fixed span. TempHome points the XDG config, data and cache homes into its own directory and
 * restores the old values when it is destroyed.
 */
#include "Harness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Objects queued with deleteLater are deleted here too, by sending their pending
        // DeferredDelete events directly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A short pause between polls.
        QThread::usleep(200);
    }
    return true;
}

void pumpEvents(std::chrono::milliseconds duration)
{
    QDeadlineTimer deadline(duration);
    // The do-while processes events at least once, even for a zero duration.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!deadline.hasExpired());
}

namespace {
const char *const kHomes[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
}

TempHome::TempHome()
{
    for (int i = 0; i < 3; ++i) {
        // A null value means the variable was unset, as opposed to set to an empty value, so the
        // destructor can tell which to restore.
        m_saved[i] = qgetenv(kHomes[i]);
        const QString sub = m_dir.filePath(QString::fromLatin1(kHomes[i]).toLower());
        QDir().mkpath(sub);
        qputenv(kHomes[i], sub.toUtf8());
    }
}

TempHome::~TempHome()
{
    for (int i = 0; i < 3; ++i) {
        // An unset variable is removed again instead of being set to an empty value.
        if (m_saved[i].isNull())
            qunsetenv(kHomes[i]);
        else
            qputenv(kHomes[i], m_saved[i]);
    }
}
