/*
 * Loads the location catalogue from a Qt resource and derives addresses from it: a VPN server
 * address per location and the public address the user appears to have. publicAddress() reads the
 * simulated system VPN's state file named by the tunnelStateFile knob. It maps the tunnel's server
 * back to a catalogue index to choose that location's exit address.
 */
#include "tools/servicesim/modules/SimLocations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/core/SimStateFile.h"
#include "tools/servicesim/modules/SimKnobs.h"

using namespace Qt::StringLiterals;

namespace {

// The server of the tunnel the simulated system VPN records as up; none while it is down.
std::optional<QString> tunnelServer(const ServiceSim &sim)
{
    const QString path = sim.state().value(SimKnobs::tunnelStateFile).toString();
    if (path.isEmpty())
        return std::nullopt;
    const QJsonObject state = SimStateFile(path).read();
    // An empty or missing connectedDate means the tunnel is down, whatever the profile holds.
    if (state.value(u"connectedDate"_s).toString().isEmpty())
        return std::nullopt;
    return state.value(u"profile"_s)[u"protocolConfiguration"_s][u"serverAddress"_s].toString();
}

} // namespace

QJsonArray simCatalogue()
{
    // Loaded once per process on the first call. A missing resource aborts; content that is not an
    // array gives an empty catalogue.
    static const QJsonArray cities = [] {
        QFile file(u":/servicesim/cities.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the local service's catalogue is missing");
        return QJsonDocument::fromJson(file.readAll()).array();
    }();
    return cities;
}

QString serverAddressOf(const ServiceSim &sim, int index)
{
    return sim.state().value(SimKnobs::serverIp, u"192.0.2.%1"_s.arg(index + 1)).toString();
}

QString publicAddress(const ServiceSim &sim)
{
    if (const QVariant fixed = sim.state().value(SimKnobs::publicIp); fixed.isValid())
        return fixed.toString();
    if (const std::optional<QString> server = tunnelServer(sim)) {
        for (int index = 0; index < simCatalogue().size(); ++index) {
            if (serverAddressOf(sim, index) == *server)
                return u"203.0.113.%1"_s.arg(index + 1);
        }
    }
    return u"198.51.100.23"_s;
}
