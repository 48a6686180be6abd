/*
 * Runs in one of two modes. With --sign-in it acts as the browser on a running service, prints the
 * callback address or the refusal, and exits. Otherwise it builds the simulator from the command
 * line, installs the modules' routes and starts listening. It then publishes the addresses as one
 * JSON object on stdout and, when asked, in a file, and serves until killed.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QTextStream>

#include "core/ServiceSim.h"
#include "modules/Modules.h"
#include "tools/servicesim/browser/SignInStandIn.h"
#include "tools/servicesim/modules/SimAppcast.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimTokens.h"

// The local service as a process: listens on loopback and writes where it listens.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Varnhold local service"));
    parser.addHelpOption();
    const QCommandLineOption certs(QStringLiteral("certs"), QStringLiteral("Test CA folder."), QStringLiteral("dir"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("First port (default: free ports)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption gateways(QStringLiteral("gateways"), QStringLiteral("Number of gateways."),
                                      QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption out(QStringLiteral("endpoints-out"),
                                 QStringLiteral("Write the listening addresses as JSON to this file."),
                                 QStringLiteral("file"));
    const QCommandLineOption stateDir(QStringLiteral("state-dir"),
                                      QStringLiteral("Keep the accounts' sessions in this folder across restarts "
                                                     "(default: in memory only)."),
                                      QStringLiteral("dir"));
    const QCommandLineOption tunnelState(QStringLiteral("tunnel-state"),
                                         QStringLiteral("The simulated system VPN's state file: while it records a "
                                                        "tunnel up, the public address is that location's exit address."),
                                         QStringLiteral("file"));
    const QCommandLineOption signIn(QStringLiteral("sign-in"),
                                    QStringLiteral("Instead of serving: sign the local account in on this sign-in page of a "
                                                   "running local service, as a browser would, and print the callback "
                                                   "address the page returns to."),
                                    QStringLiteral("url"));
    parser.addOptions({certs, port, gateways, out, stateDir, tunnelState, signIn});
    // Handles --help and unknown options itself, exiting before any code below runs.
    parser.process(app);

    if (parser.isSet(signIn)) {
        // The sign-in mode trusts only the ca.pem in the --certs folder.
        const SignInStandIn browser(QSslCertificate::fromPath(parser.value(certs) + QStringLiteral("/ca.pem")));
        try {
            QTextStream(stdout) << browser.signIn(QUrl(parser.value(signIn))).toString(QUrl::FullyEncoded) << Qt::endl;
            return 0;
        } catch (const SignInStandIn::Refused &refused) {
            QTextStream(stderr) << "servicesim: " << refused.what() << Qt::endl;
            // Exits with code 1 and the reason on stderr; stdout stays empty, so a caller can read
            // the address from stdout alone.
            return 1;
        }
    }

    ServiceSim::Options options;
    options.certificateDirectory = parser.value(certs);
    // A value that does not parse reads as 0, which means free ports.
    options.firstPort = quint16(parser.value(port).toUInt());
    // At least one gateway: "0", or text that is not a number, gives 1.
    options.gatewayCount = qMax(1, parser.value(gateways).toInt());
    options.stateDirectory = parser.value(stateDir);
    ServiceSim sim(options);
    // Routes are installed before start(), so no request can arrive before them.
    installModules(sim);
    // Put in the shared state under that key before any request can arrive.
    if (parser.isSet(tunnelState))
        sim.state().insert(SimKnobs::tunnelStateFile, parser.value(tunnelState));
    if (!sim.start())
        return 1;
    SimTokens::of(sim);  // the stored sessions now: a damaged file is reported at start

    QJsonArray urls;
    for (const QUrl &url : sim.gatewayUrls())
        urls.append(url.toString());
    // The addresses the service listens on, the CA path, and SimAppcast's public key in Base64.
    const QJsonObject endpoints{{QStringLiteral("gateways"), urls},
                                {QStringLiteral("plain"), sim.plainUrl().toString()},
                                {QStringLiteral("ca"), sim.caCertificatePath()},
                                {QStringLiteral("updateKey"), QString::fromLatin1(SimAppcast::publicKey(sim).toBase64())}};
    const QByteArray json = QJsonDocument(endpoints).toJson(QJsonDocument::Compact);
    if (parser.isSet(out)) {
        QFile file(parser.value(out));
        // A short write also counts as a failure; the process then exits 1 without serving.
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
            return 1;
    }
    // Printed after the file is written, so the file exists once this line appears.
    QTextStream(stdout) << "servicesim listening: " << json << Qt::endl;
    return app.exec();
}
