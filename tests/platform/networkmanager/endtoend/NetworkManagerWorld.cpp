/*
 * Starts the world by running the world script through EndToEndScript. The script is given the CA
 * file, the responder's certificate and key, the password, the client's uid and login, and the
 * polkit mode word. KEEP_CLIENT_CHARON=1 is added only when it is asked for. connectAsClient opens
 * a bus connection while the process briefly acts as the client user. killResponder and logs send
 * a command line to the script and collect its answer up to a marker line.
 */
#include "NetworkManagerWorld.h"

#include <unistd.h>

namespace {

// Turns the enum into the mode word the script takes. The empty string is reached only for a value
// outside the three enumerators.
QString polkitMode(NetworkManagerWorld::Polkit polkit)
{
    switch (polkit) {
    case NetworkManagerWorld::Polkit::allow:
        return QStringLiteral("allow");
    case NetworkManagerWorld::Polkit::ownConnectionsOnly:
        return QStringLiteral("own-only");
    case NetworkManagerWorld::Polkit::none:
        return QStringLiteral("none");
    }
    return {};
}

} // namespace

// The arguments go in this order: CA file, responder certificate, responder key, password, client
// uid as a number, client login, polkit mode.
NetworkManagerWorld::NetworkManagerWorld(const QString &password, Polkit polkit, bool keepClientCharon)
    : m_script(QStringLiteral(VARNHOLD_NETWORKMANAGER_WORLD),
               {caFile(), QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.pem"),
                QStringLiteral(VARNHOLD_TEST_CA_DIR "/ikeresponder.key"), password, QString::number(clientUid),
                clientLogin(), polkitMode(polkit)},
               keepClientCharon ? QStringList{QStringLiteral("KEEP_CLIENT_CHARON=1")} : QStringList())
{
}

QDBusConnection NetworkManagerWorld::connectAsClient(const QString &name) const
{
    // the bus reads who connects from the socket at connect time (SO_PEERCRED)
    if (setegid(clientUid) != 0 || seteuid(clientUid) != 0)
        return QDBusConnection(name);
    QDBusConnection connection = QDBusConnection::connectToBus(systemBus(), name);
    // The user is restored before the group, since setegid(0) needs root back first.
    if (seteuid(0) != 0 || setegid(0) != 0)
        qFatal("the test cannot act as root again");
    return connection;
}

NetworkManagerSystemVPN::Options NetworkManagerWorld::clientOptions(const QString &stateFile) const
{
    using namespace std::chrono_literals;
    // Short deadlines for tests: an 8 s start deadline, a 3 s time-out per call, and retries from
    // 500 ms up to 2 s.
    NetworkManagerSystemVPN::Options options;
    options.stateFile = stateFile;
    options.userName = clientLogin();
    options.caFile = caFile();
    options.startTimeout = 8s;
    options.callTimeout = 3s;
    options.firstRetry = 500ms;
    options.retryCeiling = 2s;
    return options;
}

bool NetworkManagerWorld::killResponder()
{
    // True when the script gave any answer up to its "killed" line.
    return !m_script.ask("kill-responder\n", QStringLiteral("killed")).isEmpty();
}

QString NetworkManagerWorld::logs()
{
    // Returns the script's lines up to the "--- end" marker, joined with newlines.
    return m_script.ask("logs\n", QStringLiteral("--- end")).join(u'\n');
}
