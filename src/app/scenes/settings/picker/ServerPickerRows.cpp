/*
 * Builds and updates the flat list of rows that the server picker's QML list draws, from server
 * groups that the search has already filtered. reset lays out the whole list in one model reset
 * and keeps the filtered groups in m_shown. Each country row stores its index into those groups,
 * so setUnfolded can rebuild that country's city rows later without the caller passing the groups
 * again. setUnfolded and setSelection then change the list in place with row insert, remove and
 * dataChanged signals, so the view keeps its position. The helpers in the anonymous namespace make
 * rows of each kind and decide which rows carry the selection mark.
 */
#include "app/scenes/settings/picker/ServerPickerRows.h"

#include <algorithm>

#include "text/Localized.h"

namespace {

// Localizes the key with the count as its only argument, passed as a qint64 QVariant.
QString counted(const char *key, qsizetype count)
{
    return localizedString(QString::fromLatin1(key), {QVariant::fromValue(qint64(count))});
}

// Only rows that choose by city, plus the fastest row, can take the mark: the fastest row while
// the selection is fastest, and a city or single-server row whose city code equals the selection's
// while it is not fastest. Country rows never show it, even though they carry their first city's
// code.
bool marks(const ServerDropdownSelection &selection, const ServerPickerRow &row)
{
    switch (row.kind) {
    case ServerPickerRowKind::Fastest:
        return selection.isFastest();
    case ServerPickerRowKind::SingleServer:
    case ServerPickerRowKind::City:
        return !selection.isFastest() && selection.cityCode() == row.cityCode;
    case ServerPickerRowKind::Separator:
    case ServerPickerRowKind::Header:
    case ServerPickerRowKind::Country:
    case ServerPickerRowKind::NoResults:
        return false;
    }
    return false;
}

// Every row starts here, so fields the caller does not set keep the ServerPickerRow defaults: not
// choosable, not marked, not unfolded, group -1.
ServerPickerRow plain(ServerPickerRowKind::Kind kind, QString title = {}, QString subtitle = {})
{
    ServerPickerRow row;
    row.kind = kind;
    row.title = std::move(title);
    row.subtitle = std::move(subtitle);
    return row;
}

ServerPickerRow singleServer(const ServerDropdownGroup &group, const ServerObject &server)
{
    ServerPickerRow row = plain(ServerPickerRowKind::SingleServer, group.country, server.city());
    row.countryCode = group.countryCode;
    row.cityCode = server.cityCode();
    // The prefix keeps this hover id apart from a city row's id for the same city code.
    row.hoverId = QStringLiteral("single_") + server.cityCode();
    row.isChoosable = true;
    return row;
}

// Gives one city row per server in the group's order. setUnfolded removes as many rows as this
// returns, so the same group must always give the same count.
QList<ServerPickerRow> cityRows(const ServerDropdownGroup &group, const ServerDropdownSelection &selection)
{
    QList<ServerPickerRow> rows;
    rows.reserve(group.servers.size());
    for (const ServerObjectPtr &server : group.servers) {
        ServerPickerRow row = plain(ServerPickerRowKind::City, server->city());
        row.countryCode = group.countryCode;
        row.cityCode = server->cityCode();
        row.hoverId = QStringLiteral("server_") + server->cityCode();
        row.isChoosable = true;
        // Marked here as well because setUnfolded inserts these rows directly, without the marking
        // pass at the end of reset.
        row.isMarked = marks(selection, row);
        rows.append(row);
    }
    return rows;
}

} // namespace

int ServerPickerRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ServerPickerRows::data(const QModelIndex &index, int role) const
{
    // An out-of-range row gives an invalid QVariant instead of reading past the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ServerPickerRow &row = m_rows.at(index.row());
    // isChoosable and group have no role, so QML cannot read them.
    switch (role) {
    case KindRole:
        return row.kind;
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case CountryCodeRole:
        return row.countryCode;
    case CityCodeRole:
        return row.cityCode;
    case HoverIdRole:
        return row.hoverId;
    case IsMarkedRole:
        return row.isMarked;
    case IsUnfoldedRole:
        return row.isUnfolded;
    default:
        return {};
    }
}

QHash<int, QByteArray> ServerPickerRows::roleNames() const
{
    // These names are the property names that QML delegates use to read each role.
    return {{KindRole, "kind"},         {TitleRole, "title"},       {SubtitleRole, "subtitle"},
            {CountryCodeRole, "countryCode"}, {CityCodeRole, "cityCode"}, {HoverIdRole, "hoverId"},
            {IsMarkedRole, "isMarked"}, {IsUnfoldedRole, "isUnfolded"}};
}

// Example while searching, with three filtered groups and one of them single-server: fastest row,
// separator, a header counting 2, the two country rows each followed by its city rows if unfolded,
// a separator, a header counting 1, then the single-server row.
void ServerPickerRows::reset(const QList<ServerDropdownGroup> &filtered, bool searching,
                             const QSet<QString> &unfolded, const ServerDropdownSelection &selection)
{
    QList<ServerPickerRow> rows;
    ServerPickerRow fastest = plain(ServerPickerRowKind::Fastest, localizedString(QStringLiteral("fastest_server")));
    fastest.hoverId = QStringLiteral("fastest");
    fastest.isChoosable = true;
    rows.append(fastest);
    rows.append(plain(ServerPickerRowKind::Separator));

    // Adds the country row for group index g and, when its code is in unfolded, its city rows
    // right below it.
    const auto appendCountry = [&](qsizetype g) {
        const ServerDropdownGroup &group = filtered.at(g);
        ServerPickerRow row = plain(ServerPickerRowKind::Country, group.country, counted("count_cities", group.servers.size()));
        row.countryCode = group.countryCode;
        // A tap on a country chooses its first city. With no servers the code stays empty and the
        // row is not choosable.
        row.cityCode = group.servers.isEmpty() ? QString() : group.servers.first()->cityCode();
        row.hoverId = QStringLiteral("country_") + group.countryCode;
        row.isChoosable = !group.servers.isEmpty();
        row.isUnfolded = unfolded.contains(group.countryCode);
        // Index into filtered, which becomes m_shown at the end, so setUnfolded finds this
        // country's group again.
        row.group = g;
        rows.append(row);
        if (row.isUnfolded)
            rows.append(cityRows(group, selection));
    };

    // Without a query the groups keep the caller's order, with single-server lines and countries
    // mixed under one header.
    if (!searching) {
        rows.append(plain(ServerPickerRowKind::Header, localizedString(QStringLiteral("all_countries"))));
        for (qsizetype g = 0; g < filtered.size(); ++g) {
            if (filtered.at(g).isSingleServer())
                rows.append(singleServer(filtered.at(g), *filtered.at(g).servers.first()));
            else
                appendCountry(g);
        }
    } else if (filtered.isEmpty()) {
        rows.append(plain(ServerPickerRowKind::NoResults, localizedString(QStringLiteral("no_servers_found")),
                          localizedString(QStringLiteral("make_sure_your_query_is_correct"))));
    } else {
        // Single-server groups are listed as cities and the rest as countries, each section under
        // a header with its count.
        const qsizetype cities = std::count_if(filtered.begin(), filtered.end(), [](const ServerDropdownGroup &group) {
            return group.isSingleServer();
        });
        const qsizetype countries = filtered.size() - cities;
        if (countries > 0) {
            rows.append(plain(ServerPickerRowKind::Header, counted("countries_with_count", countries)));
            for (qsizetype g = 0; g < filtered.size(); ++g) {
                if (!filtered.at(g).isSingleServer())
                    appendCountry(g);
            }
        }
        if (cities > 0) {
            // The separator goes only between the two sections, never above a lone cities section.
            if (countries > 0)
                rows.append(plain(ServerPickerRowKind::Separator));
            rows.append(plain(ServerPickerRowKind::Header, counted("cities_with_count", cities)));
            for (const ServerDropdownGroup &group : filtered) {
                if (group.isSingleServer())
                    rows.append(singleServer(group, *group.servers.first()));
            }
        }
    }
    // Marks every row against the selection, including the fastest and single-server rows made
    // above without it.
    for (ServerPickerRow &row : rows)
        row.isMarked = marks(selection, row);

    // m_rows and m_shown change together inside the reset, so the group index in each country row
    // points into the groups it was built from.
    beginResetModel();
    m_rows = std::move(rows);
    m_shown = filtered;
    endResetModel();
}

// Handles every country row with this code that is not already in the wanted state: it signals the
// fold flag, then inserts or removes the city rows right after that row. Example: a country at row
// 4 with three cities unfolds into rows 5 to 7, and folding it removes those three rows again.
void ServerPickerRows::setUnfolded(const QString &countryCode, bool unfolded, const ServerDropdownSelection &selection)
{
    // from the end, so the rows still to visit keep their positions
    for (qsizetype at = m_rows.size() - 1; at >= 0; --at) {
        ServerPickerRow &row = m_rows[at];
        if (row.kind != ServerPickerRowKind::Country || row.countryCode != countryCode || row.isUnfolded == unfolded)
            continue;
        // Rebuilt from the stored group, so the count removed on folding equals the count inserted
        // on unfolding.
        const QList<ServerPickerRow> cities = cityRows(m_shown.at(row.group), selection);
        row.isUnfolded = unfolded;
        // Signalled even when there are no cities, so the row's fold state still updates in the
        // view.
        emit dataChanged(index(int(at)), index(int(at)), {IsUnfoldedRole});
        if (cities.isEmpty())
            continue;
        const int first = int(at) + 1;
        const int last = first + int(cities.size()) - 1;
        if (unfolded) {
            beginInsertRows({}, first, last);
            for (qsizetype c = 0; c < cities.size(); ++c)
                m_rows.insert(first + c, cities.at(c));
            endInsertRows();
        } else {
            beginRemoveRows({}, first, last);
            m_rows.remove(first, cities.size());
            endRemoveRows();
        }
    }
}

void ServerPickerRows::setSelection(const ServerDropdownSelection &selection)
{
    for (qsizetype at = 0; at < m_rows.size(); ++at) {
        ServerPickerRow &row = m_rows[at];
        const bool marked = marks(selection, row);
        if (row.isMarked == marked)
            continue;
        row.isMarked = marked;
        emit dataChanged(index(int(at)), index(int(at)), {IsMarkedRole});
    }
}
