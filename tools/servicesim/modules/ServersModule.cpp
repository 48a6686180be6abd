/*
 * Serves the location catalogue at GET /v1/cities and hands out tunnel credentials at POST
 * /v1/connect. Both read the static catalogue from simCatalogue(). The cities route rewrites each
 * entry's gateway indices into the running service's gateway authorities. The connect route sits
 * behind requireAccessToken: it checks the body, applies the test knobs in state(), picks a
 * catalogue entry and builds credentials from that entry and the caller's account.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/RouteSupport.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimLocations.h"
#include "tools/servicesim/modules/SimTokens.h"

// The catalogue of locations and the credentials of one tunnel.
namespace {

// The catalogue lists gateways by index; the names are those of the running service.
QJsonArray gatewayNames(const ServiceSim &sim, const QJsonArray &indices)
{
    QJsonArray names;
    for (const QJsonValue &index : indices) {
        // Indices wrap onto the gateways that exist: with three gateways, index 4 maps to gateway
        // 1. Two indices that wrap to the same gateway yield its name once.
        const QString name = sim.gatewayUrl(index.toInt() % sim.gatewayCount()).authority();
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QJsonObject cityData(const ServiceSim &sim, const QJsonObject &entry)
{
    // Renames catalogue fields to those of the reply and nests lat and lon under coordinates.
    return {{QStringLiteral("api_gateways"), gatewayNames(sim, entry.value(QStringLiteral("gateways")).toArray())},
            {QStringLiteral("city"), entry.value(QStringLiteral("city"))},
            {QStringLiteral("code"), entry.value(QStringLiteral("code"))},
            {QStringLiteral("coordinates"), QJsonObject{{QStringLiteral("lat"), entry.value(QStringLiteral("lat"))},
                                                        {QStringLiteral("lon"), entry.value(QStringLiteral("lon"))}}},
            {QStringLiteral("country"), entry.value(QStringLiteral("country"))},
            {QStringLiteral("country_code"), entry.value(QStringLiteral("country_code"))},
            {QStringLiteral("private"), entry.value(QStringLiteral("private"))}};
}

// Index of the first entry whose `key` is `value`; -1 when none.
int findEntry(const QString &key, const QString &value)
{
    // Scans the catalogue in resource order, so the first match wins when several entries share a
    // country code.
    const QJsonArray cities = simCatalogue();
    for (int i = 0; i < cities.size(); ++i) {
        if (cities.at(i).toObject().value(key).toString() == value)
            return i;
    }
    return -1;
}

SimReply connectReply(ServiceSim &sim, const SimRequest &request, const SimTokens::Account &account)
{
    const auto body = jsonObjectBody(request);
    // is_fastest is checked for its type only; the location choice below depends on which of the
    // two codes is empty.
    if (!body || !body->value(QStringLiteral("is_fastest")).isBool() || !hasStrings(*body, {"city_code", "country_code"}))
        return validationError(QStringLiteral("is_fastest, city_code and country_code are required"));
    const QVariantHash &knobs = sim.state();
    // After validation the refusals run in this order: device limit (403), then the receiving
    // gateway listed as unavailable (503), then an unknown location (404).
    if (knobs.value(SimKnobs::connectionLimitReached).toBool())
        return SimReply::error(403, QStringLiteral("You have reached the limit of connected devices"),
                               QStringLiteral("connection_limit_reached"));
    if (knobs.value(SimKnobs::unavailableGateways).toList().contains(request.gateway))
        return SimReply::error(503, QStringLiteral("The server is not available through this gateway"),
                               QStringLiteral("server_not_available"));

    const QString cityCode = body->value(QStringLiteral("city_code")).toString();
    const QString countryCode = body->value(QStringLiteral("country_code")).toString();
    int index = -1;
    // A city code beats a country code; with both empty the fastestCity knob decides, defaulting
    // to "fra". For example {"city_code":"","country_code":"de"} takes the first catalogue entry
    // whose country_code is "de".
    if (!cityCode.isEmpty())
        index = findEntry(QStringLiteral("code"), cityCode);
    else if (!countryCode.isEmpty())
        index = findEntry(QStringLiteral("country_code"), countryCode);
    else
        index = findEntry(QStringLiteral("code"), knobs.value(SimKnobs::fastestCity, QStringLiteral("fra")).toString());
    if (index < 0)
        return SimReply::error(404, QStringLiteral("No server for this location"), QStringLiteral("not_found"));

    const QJsonObject city = simCatalogue().at(index).toObject();
    const QString code = city.value(QStringLiteral("code")).toString();
    // The username is "vh-" plus the first eight characters of the account's user id. The password
    // is the knob when it is set, else a random 64-bit number written in base 36. That number is
    // drawn on every call, even when the knob is set, because it is the default argument of
    // value().
    const QJsonObject data{
        {QStringLiteral("city"), city.value(QStringLiteral("city"))},
        {QStringLiteral("city_code"), code},
        {QStringLiteral("server_domain"), code + QStringLiteral("-1.vpn.varnhold.test")},
        {QStringLiteral("server_ip"), serverAddressOf(sim, index)},
        {QStringLiteral("username"), QStringLiteral("vh-") + account.userId.left(8)},
        {QStringLiteral("password"),
         knobs.value(SimKnobs::vpnPassword, QString::number(QRandomGenerator::global()->generate64(), 36)).toString()}};
    return SimReply::envelope(data, QStringLiteral("Connection created"));
}

void installServers(ServiceSim &sim)
{
    // The list is rebuilt on every request from the catalogue, in catalogue order.
    sim.route("GET", QStringLiteral("/v1/cities"), [&sim](const SimRequest &) {
        QJsonArray cities;
        for (const QJsonValue &entry : simCatalogue())
            cities.append(cityData(sim, entry.toObject()));
        return SimReply::envelope(cities, QStringLiteral("Cities"));
    });
    sim.route("POST", QStringLiteral("/v1/connect"),
              requireAccessToken(sim, [&sim](const SimRequest &request, const SimTokens::Account &account) {
                  return connectReply(sim, request, account);
              }));
}

} // namespace

VARNHOLD_SIM_MODULE(installServers);
