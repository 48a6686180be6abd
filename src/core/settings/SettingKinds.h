#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/model/GatewayRecords.h"
#include "core/model/ServerObject.h"
#include "core/settings/StoredState.h"

// How a setting is stored, and what it reads as when it is missing or holds something unreadable.
namespace SettingKind {
// false when missing
struct Flag { using Type = bool; };
// true when missing: on until someone turns it off
struct FlagOn { using Type = bool; };
struct Text { using Type = std::optional<QString>; };
// A stored date only (text converts to a date too); none removes the key.
struct Date { using Type = std::optional<QDateTime>; };
// A count of seconds; a stored value of 0 or less reads as none, and none removes the key.
struct Seconds { using Type = std::optional<qint64>; };
// One of a vocabulary's cases, stored as its raw value; its first case when missing or unknown.
template <typename Option>
struct Case { using Type = Option; };
// JSON; none is stored as "null".
template <typename T>
struct Json { using Type = std::optional<T>; };
// A JSON list of locations; empty when missing or undecodable.
struct Locations { using Type = QList<ServerObjectPtr>; };
// A list of codes; every write signals favoritesDidChangeInStorage, also when the list is unchanged.
struct Favorites { using Type = QStringList; };
// Names to flags; empty when any stored value is not a boolean.
struct FlagMap { using Type = QMap<QString, bool>; };
} // namespace SettingKind
