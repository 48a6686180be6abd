#pragma once

#include <QList>

#include "core/model/ServerObject.h"

class UserDefaultsStorageProtocol;

// The user's favourites: city codes and country codes in the settings store. A city is a
// favourite when its own code or its country's code is stored; a country only by its own.
class FavoriteLocations
{
public:
    explicit FavoriteLocations(UserDefaultsStorageProtocol &store) : m_store(store) {}

    // Reads the store on every call.
    bool isFavorite(const ServerObject &server, bool isCountry) const;
    // Unmarking a city that is a favourite only through its country unmarks the whole country.
    void toggle(const ServerObject &server, bool isCountry);
    // The favourites among `servers`, in their order; stored codes without a location stay stored.
    QList<ServerObjectPtr> among(const QList<ServerObjectPtr> &servers) const;

private:
    UserDefaultsStorageProtocol &m_store;
};
