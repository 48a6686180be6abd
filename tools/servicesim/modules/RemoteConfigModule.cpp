/*
 * Seeds the simulated service's remote configuration in state() and serves it at GET
 * /remote-config. The route reads the map from state() on every request, so a test that replaces
 * it changes the next reply without reinstalling the route.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"

namespace {
const QString kValuesKey = QStringLiteral("remoteConfig.values");

// The published configuration: key to text, as the operator publishes it. Tests replace
// the map in state() under "remoteConfig.values".
void installRemoteConfig(ServiceSim &sim)
{
    const QJsonObject latest{{QStringLiteral("version"), QStringLiteral("1.0.0")},
                             {QStringLiteral("build"), QStringLiteral("1")}};
    // Each value is text, so the version info goes in as a compact JSON string, and the reply
    // carries it as a string inside the object rather than as a nested object.
    sim.state().insert(kValuesKey,
                       QVariantMap{{QStringLiteral("macos_latest_version_info"),
                                    QString::fromUtf8(QJsonDocument(latest).toJson(QJsonDocument::Compact))}});
    sim.route("GET", QStringLiteral("/remote-config"), [&sim](const SimRequest &) {
        SimReply reply;
        reply.body = QJsonDocument(QJsonObject::fromVariantMap(sim.state().value(kValuesKey).toMap()))
                         .toJson(QJsonDocument::Compact);
        return reply;
    });
}
} // namespace

VARNHOLD_SIM_MODULE(installRemoteConfig);
