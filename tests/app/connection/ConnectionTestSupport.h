/*
 * Helpers shared by the connection tests: one builds a server location from a city and a country,
 * and the other lets GoogleTest print a StatusBarState in failure messages.
 */
#pragma once

#include <QString>
#include <memory>
#include <ostream>

#include "app/connection/StatusBarState.h"
#include "core/model/ServerObject.h"

// A location named by its city and country, the two names the status texts use.
inline ServerObjectPtr location(const QString &city, const QString &country)
{
    // The short codes come from the names: "Stockholm" and "Sweden" give "sto" and "SW". The
    // coordinate is fixed.
    return std::make_shared<ServerObject>(std::nullopt, city, ServerObject::Coordinate{1, 2}, country,
                                          city.left(3).toLower(), country.left(2).toUpper(), false, false, false,
                                          false);
}

// GoogleTest finds PrintTo by argument-dependent lookup; absent server and IP print as "-".
inline void PrintTo(const StatusBarState &state, std::ostream *out)
{
    *out << "case " << int(state.kind()) << " server " << state.server().value_or(QStringLiteral("-")).toStdString()
         << " from '" << state.from().toStdString() << "' ip " << state.ip().value_or(QStringLiteral("-")).toStdString();
}
