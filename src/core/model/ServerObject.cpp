/*
 * Builds shared locations from a catalogue city or from their stored JSON, writes them back, and
 * groups them by country for the server list. The place fields are fixed at construction. The
 * selected, connected and paused flags change through setters, and each setter recomputes the
 * marker state and emits it. Equality looks only at the place, with texts compared through the
 * canonical comparisons, so the flags never affect it.
 */
#include "core/model/ServerObject.h"

#include <algorithm>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/model/CanonicalText.h"
#include "core/model/CityRecords.h"
#include "core/model/ServerGroups.h"

ServerObject::ServerObject(std::optional<QStringList> apiGateways, QString city, Coordinate coordinates,
                           QString country, QString cityCode, QString countryCode, bool isSelected,
                           bool isConnected, bool isPaused, bool isPrivate)
    : m_apiGateways(std::move(apiGateways)),
      m_city(std::move(city)),
      m_coordinates(coordinates),
      m_country(std::move(country)),
      m_cityCode(std::move(cityCode)),
      m_countryCode(std::move(countryCode)),
      m_isPrivate(isPrivate),
      m_isSelected(isSelected),
      m_isConnected(isConnected),
      m_isPaused(isPaused)
{
}

ServerObjectPtr ServerObject::fromCity(const City &city)
{
    // A catalogue city starts unselected, not connected and not paused. Its code becomes cityCode,
    // and its lat and lon become latitude and longitude.
    return std::make_shared<ServerObject>(city.apiGateways, city.city,
                                          Coordinate{city.coordinates.lat, city.coordinates.lon}, city.country,
                                          city.code, city.countryCode, false, false, false, city.isPrivate);
}

ServerObjectPtr ServerObject::fromJson(const JsonReader &reader)
{
    // The stored form nests coordinates under latitude and longitude, unlike lat and lon in the
    // API reply. It also keeps the three flags and reads apiGateways as optional.
    const JsonReader coordinates = reader.object("coordinates");
    return std::make_shared<ServerObject>(
        reader.optionalStrings("apiGateways"), reader.string("city"),
        Coordinate{coordinates.number("latitude"), coordinates.number("longitude")}, reader.string("country"),
        reader.string("cityCode"), reader.string("countryCode"), reader.boolean("isSelected"),
        reader.boolean("isConnected"), reader.boolean("isPaused"), reader.boolean("isPrivate"));
}

QJsonObject ServerObject::toJson() const
{
    QJsonObject object{
        {QStringLiteral("city"), m_city},
        {QStringLiteral("coordinates"),
         QJsonObject{{QStringLiteral("latitude"), m_coordinates.latitude},
                     {QStringLiteral("longitude"), m_coordinates.longitude}}},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("cityCode"), m_cityCode},
        {QStringLiteral("countryCode"), m_countryCode},
        {QStringLiteral("isSelected"), m_isSelected},
        {QStringLiteral("isConnected"), m_isConnected},
        {QStringLiteral("isPaused"), m_isPaused},
        {QStringLiteral("isPrivate"), m_isPrivate},
    };
    // apiGateways is optional, so it is added through insertIfPresent after the fixed keys.
    insertIfPresent(object, "apiGateways", m_apiGateways);
    return object;
}

QList<CountryServersGroup> ServerObject::groupByCountry(const QList<ServerObjectPtr> &servers)
{
    QList<CountryServersGroup> groups;
    for (const ServerObjectPtr &server : servers) {
        // Countries match by canonical equality. Names that compare equal canonically share one
        // group, and that group keeps the country text of the first server seen.
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const CountryServersGroup &candidate) {
            return equalsCanonical(candidate.country, server->country());
        });
        if (group == groups.end())
            groups.append({server->country(), {server}});
        else
            group->cities.append(server);
    }
    // Within a group, cities sort by canonical comparison. stable_sort keeps the input order of
    // cities that compare equal.
    for (CountryServersGroup &group : groups) {
        std::stable_sort(group.cities.begin(), group.cities.end(), [](const auto &a, const auto &b) {
            return compareCanonical(a->city(), b->city()) < 0;
        });
    }
    // Example: countries with 3, 1 and 3 cities end up with the two 3-city groups first, ordered
    // by canonical country name between themselves, then the 1-city group.
    std::stable_sort(groups.begin(), groups.end(), [](const CountryServersGroup &a, const CountryServersGroup &b) {
        if (a.citiesCount() != b.citiesCount())
            return a.citiesCount() > b.citiesCount();
        return compareCanonical(a.country, b.country) < 0;
    });
    return groups;
}

// Each setter stores its flag and then recomputes the marker. A state set directly through
// setAnnotationState, such as connecting, is replaced on the next flag write.
void ServerObject::setSelected(bool selected)
{
    m_isSelected = selected;
    updateAnnotationState();
}

void ServerObject::setConnected(bool connected)
{
    m_isConnected = connected;
    updateAnnotationState();
}

void ServerObject::setPaused(bool paused)
{
    m_isPaused = paused;
    updateAnnotationState();
}

void ServerObject::setAnnotationState(AnnotationViewState state)
{
    m_annotationState = state;
    // Emits even when the state is unchanged. The three flag properties use this signal as their
    // notify signal.
    emit annotationStateChanged(state);
}

void ServerObject::updateAnnotationState()
{
    // Priority is connected, then paused, then selected. A server that is both selected and paused
    // shows paused. The flags never derive connecting.
    if (m_isConnected)
        setAnnotationState(AnnotationViewState::connected);
    else if (m_isPaused)
        setAnnotationState(AnnotationViewState::paused);
    else if (m_isSelected)
        setAnnotationState(AnnotationViewState::selected);
    else
        setAnnotationState(AnnotationViewState::normal);
}

bool operator==(const ServerObject &a, const ServerObject &b)
{
    // Coordinates compare exactly as doubles, and the three texts compare canonically.
    // apiGateways, countryCode, privacy and the flags take no part.
    return a.coordinates() == b.coordinates() && equalsCanonical(a.city(), b.city())
        && equalsCanonical(a.country(), b.country()) && equalsCanonical(a.cityCode(), b.cityCode());
}

bool sameLocation(const ServerObjectPtr &a, const ServerObjectPtr &b)
{
    // A null pointer equals only another null pointer.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}
