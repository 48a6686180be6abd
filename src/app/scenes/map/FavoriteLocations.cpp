/*
 * Reads and rewrites the two code lists in the settings store on every call and keeps no copy of
 * them. Changes made to the store elsewhere therefore show at once.
 */
#include "app/scenes/map/FavoriteLocations.h"

#include <QSet>

#include "core/settings/UserDefaultsStorageProtocol.h"

bool FavoriteLocations::isFavorite(const ServerObject &server, bool isCountry) const
{
    // A country row ignores city codes. Only its own country code makes it a favourite.
    if (!isCountry && m_store.favoriteCityCodes().contains(server.cityCode()))
        return true;
    return m_store.favoriteCountryCodes().contains(server.countryCode());
}

void FavoriteLocations::toggle(const ServerObject &server, bool isCountry)
{
    QStringList countryCodes = m_store.favoriteCountryCodes();
    if (isCountry) {
        // removeOne drops only the first copy, so a code stored twice stays marked after one
        // toggle.
        if (!countryCodes.removeOne(server.countryCode()))
            countryCodes.append(server.countryCode());
        m_store.setFavoriteCountryCodes(countryCodes);
        return;
    }
    QStringList cityCodes = m_store.favoriteCityCodes();
    // The city code is tried first. A city stored both by its own code and through its country
    // loses only its own code, and stays a favourite through its country.
    if (cityCodes.removeOne(server.cityCode())) {
        m_store.setFavoriteCityCodes(cityCodes);
    } else if (countryCodes.removeOne(server.countryCode())) {
        m_store.setFavoriteCountryCodes(countryCodes);
    } else {
        cityCodes.append(server.cityCode());
        m_store.setFavoriteCityCodes(cityCodes);
    }
}

QList<ServerObjectPtr> FavoriteLocations::among(const QList<ServerObjectPtr> &servers) const
{
    const QStringList cityList = m_store.favoriteCityCodes();
    const QStringList countryList = m_store.favoriteCountryCodes();
    // Sets make each server's check a lookup instead of a scan of the stored lists.
    const QSet<QString> cityCodes(cityList.begin(), cityList.end());
    const QSet<QString> countryCodes(countryList.begin(), countryList.end());
    QList<ServerObjectPtr> favorites;
    for (const ServerObjectPtr &server : servers) {
        if (cityCodes.contains(server->cityCode()) || countryCodes.contains(server->countryCode()))
            favorites.append(server);
    }
    return favorites;
}
