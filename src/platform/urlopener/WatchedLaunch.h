#pragma once

#include <QObject>
#include <QProcess>

// One program started for the desktop and watched until it ends. A shell of a session of its own
// waits for it: a watch that goes first (the client quits while the browser is open) ends only that
// shell, and the program runs on, as a detached one would.
class WatchedLaunch final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~WatchedLaunch() override;

    void start(const QString &program, const QStringList &arguments);

signals:
    // Once: whether the program ran and ended with status 0.
    void ended(bool succeeded);

private:
    QProcess m_shell;
};
