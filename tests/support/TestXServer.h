#pragma once

#include <QProcess>
#include <QString>
#include <QtGlobal>

// An Xvfb of a test's own, on a display number no other X server uses while it runs. X servers that
// choose their own number (-displayfd) take the lowest free ones; tests take numbers far above those,
// each under a lock file held until the server on it has ended (tests/scripts take theirs from the
// same range under the same lock files).
class TestXServer
{
public:
    // Starts the server; display() is empty when no number was free.
    TestXServer();
    // Ends the server, then frees its number.
    ~TestXServer();
    Q_DISABLE_COPY_MOVE(TestXServer)

    // ":<number>"
    QString display() const;
    // True once the server has said it takes connections.
    bool ready();
    // Ends the server, as its clients see a display go.
    void terminate() { m_server.terminate(); }
    bool ended() const { return m_server.state() == QProcess::NotRunning; }
    QByteArray errors() { return m_server.readAllStandardError(); }

private:
    int m_number = -1;
    int m_lock = -1;
    QProcess m_server;
};
