#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "core/ServiceSim.h"
#include "modules/Modules.h"
#include "tools/servicesim/modules/SimAppcast.h"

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
    parser.addOptions({certs, port, gateways, out});
    parser.process(app);

    ServiceSim::Options options;
    options.certificateDirectory = parser.value(certs);
    options.firstPort = quint16(parser.value(port).toUInt());
    options.gatewayCount = qMax(1, parser.value(gateways).toInt());
    ServiceSim sim(options);
    installModules(sim);
    if (!sim.start())
        return 1;

    QJsonArray urls;
    for (const QUrl &url : sim.gatewayUrls())
        urls.append(url.toString());
    const QJsonObject endpoints{{QStringLiteral("gateways"), urls},
                                {QStringLiteral("plain"), sim.plainUrl().toString()},
                                {QStringLiteral("ca"), sim.caCertificatePath()},
                                {QStringLiteral("updateKey"), QString::fromLatin1(SimAppcast::publicKey(sim).toBase64())}};
    const QByteArray json = QJsonDocument(endpoints).toJson(QJsonDocument::Compact);
    if (parser.isSet(out)) {
        QFile file(parser.value(out));
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
            return 1;
    }
    QTextStream(stdout) << "servicesim listening: " << json << Qt::endl;
    return app.exec();
}
