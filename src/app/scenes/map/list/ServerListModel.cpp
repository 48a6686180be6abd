/*
 * Flattens the server list input into one vector of rows, each with a key that identifies it
 * across rebuilds. setInput and toggleExpanded both rebuild the whole vector with buildRows and
 * hand it to replaceRows, which tells views only about the changed run of keys. buildRows also
 * prunes the expansion sets, so it must run on every change. data works out selection, connection
 * and favourite state per role at read time from the current input and actions. That is why a new
 * input restyles rows whose keys stayed. activate, toggleFavorite and toggleExpanded serve the
 * delegates' clicks by row number.
 */
#include "app/scenes/map/list/ServerListModel.h"

#include <algorithm>

#include "app/scenes/map/list/ServerListSections.h"
#include "app/scenes/map/SameLocation.h"
#include "text/TextCatalog.h"

namespace {
// Top gap between consecutive rows.
constexpr int kRowSpacing = 2;
// Top gap for titles, empty states and the first row under a title.
constexpr int kSectionSpacing = 4;
} // namespace

namespace {
// Compares every field of each group in turn, and fails on lists of different lengths.
bool sameGroups(const QList<CountryGroup> &a, const QList<CountryGroup> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CountryGroup &x, const CountryGroup &y) {
        return x.country == y.country && x.countryCode == y.countryCode && x.servers == y.servers
            && x.isExpanded == y.isExpanded;
    });
}
} // namespace

bool operator==(const ServerListInput &a, const ServerListInput &b)
{
    return a.recentServers == b.recentServers && a.favoriteServers == b.favoriteServers && a.allServers == b.allServers
        && sameGroups(a.groupedServers, b.groupedServers) && a.searchText == b.searchText
        && a.isSearchActive == b.isSearchActive && a.selectedSegment == b.selectedSegment
        && a.selectedServer == b.selectedServer && a.connectedServer == b.connectedServer
        && a.isConnecting == b.isConnecting && a.isPaused == b.isPaused && a.isSwitching == b.isSwitching
        && a.showingRecent == b.showingRecent && sameGroups(a.searchCountryGroups, b.searchCountryGroups)
        && a.searchCities == b.searchCities;
}

ServerListModel::ServerListModel(ServerListActions actions, QObject *parent)
    : QAbstractListModel(parent)
    , m_actions(std::move(actions))
{
    // Built from the default input before any view is attached, so no change signals are needed.
    m_rows = buildRows();
}

void ServerListModel::setInput(ServerListInput input)
{
    m_input = std::move(input);
    replaceRows(buildRows());
}

// Outside search, the selected segment's block comes first, then the all-locations title. After it
// come an empty state, the search results or one section per country. Building also drops from the
// expansion sets every country the new rows do not show, so an expansion lasts only while its
// country stays.
std::vector<ServerListModel::Row> ServerListModel::buildRows()
{
    std::vector<Row> rows;
    if (!m_input.isSearchActive) {
        const bool recent = m_input.selectedSegment == ServerListSegment::recent;
        const QList<ServerObjectPtr> &block = recent ? m_input.recentServers : m_input.favoriteServers;
        // the favourites block is keyed by the whole order, so any change replaces it
        const QString prefix = recent ? QStringLiteral("recent|")
                                      : QStringLiteral("favorite|%1|").arg(ServerListSections::favoritesId(block));
        // Null entries are skipped, and the block's first row gets no top gap.
        for (const ServerObjectPtr &server : block)
            if (server)
                appendLocationRow(rows, prefix + server->cityCode(), server, false, LocationForConnect::city, false, true,
                                  rows.empty() ? 0 : kRowSpacing);
        // The separator comes only after a non-empty block.
        if (!rows.empty())
            rows.push_back({.kind = SeparatorRow, .key = QStringLiteral("blockSeparator")});
    }
    // The title's position, taken before it is pushed.
    m_searchResultsRow = int(rows.size());
    rows.push_back({.kind = TitleRow,
                    .key = QStringLiteral("allLocationsTitle"),
                    .title = ServerListSections::allLocationsTitle(m_input.isSearchActive, m_input.showingRecent,
                                                                  m_input.allServers.size()),
                    .topGap = kSectionSpacing});

    QSet<QString> listShown;
    if (m_input.allServers.isEmpty()) {
        appendEmpty(rows, QStringLiteral("allLocationsEmpty"));
    } else if (m_input.isSearchActive) {
        appendSearchResults(rows);
    } else {
        for (const CountryGroup &group : m_input.groupedServers) {
            appendCountrySection(rows, group, false, m_expanded);
            // The same unit-separator key that appendCountrySection uses for the section.
            listShown.insert(group.country + u'\x1f' + group.countryCode);
        }
    }
    // While a search is on, listShown stays empty, so this clears every list expansion.
    m_expanded.intersect(listShown);
    QSet<QString> searchShown;
    if (m_input.isSearchActive && !m_input.allServers.isEmpty())
        for (const CountryGroup &group : m_input.searchCountryGroups)
            searchShown.insert(group.country + u'\x1f' + group.countryCode);
    // Search expansions and first-shown marks last only while their country is among the search's
    // groups; leaving search clears both.
    m_searchExpanded.intersect(searchShown);
    m_searchShown.intersect(searchShown);
    return rows;
}

void ServerListModel::appendLocationRow(std::vector<Row> &rows, const QString &key, const ServerObjectPtr &server,
                                        bool isSelected, LocationForConnect tapKind, bool favoriteIsCountry,
                                        bool showCountryInfo, int topGap)
{
    rows.push_back({.kind = LocationRow,
                    .key = key,
                    .title = showCountryInfo
                                 ? ServerRowLook::countryDisplayNameInList(server->countryCode(), server->country())
                                 : server->city(),
                    .server = server,
                    .countryCode = server->countryCode(),
                    .isSelected = isSelected,
                    .showCountryInfo = showCountryInfo,
                    .favoriteIsCountry = favoriteIsCountry,
                    .tapKind = tapKind,
                    .topGap = topGap});
}

void ServerListModel::appendCountrySection(std::vector<Row> &rows, const CountryGroup &group, bool isSearch,
                                           QSet<QString> &expanded)
{
    // An empty group adds no row at all.
    if (group.servers.isEmpty())
        return;
    // one country's name may come under two codes: both sections stay apart
    const QString section = group.country + u'\x1f' + group.countryCode;
    const QString prefix = isSearch ? QStringLiteral("search|") : QStringLiteral("list|");
    // rows is never empty here, because the title is pushed first. A section right under a title
    // gets the wider gap.
    const int gap = rows.back().kind == TitleRow ? kSectionSpacing : kRowSpacing;
    // A one-city country shows as a single location row without a header. In search a tap connects
    // by country, in the list by city.
    if (group.servers.size() == 1) {
        const ServerObjectPtr &only = group.servers.first();
        appendLocationRow(rows, prefix + QStringLiteral("single|") + section, only, false,
                          isSearch ? LocationForConnect::country : LocationForConnect::city, true, true, gap);
        rows.back().isSearchVariant = isSearch;
        return;
    }
    if (isSearch && !m_searchShown.contains(section)) {
        // a search section opens as its group says when it first comes
        m_searchShown.insert(section);
        if (group.isExpanded)
            expanded.insert(section);
    }
    // The header carries the first location as its server, so activate has a server to connect by
    // country.
    rows.push_back({.kind = CountryHeaderRow,
                    .key = prefix + QStringLiteral("header|") + section,
                    .title = group.countryDisplayName(),
                    .server = group.servers.first(),
                    .countryCode = group.countryCode,
                    .isSearchVariant = isSearch,
                    .favoriteIsCountry = true,
                    .tapKind = LocationForConnect::country,
                    .expansionKey = section,
                    .cityCount = int(group.servers.size()),
                    .topGap = gap});
    // A collapsed section stops at its header.
    if (!expanded.contains(section))
        return;
    for (const ServerObjectPtr &server : group.servers) {
        // City keys include the section, so a city under two country codes keeps two distinct
        // keys.
        appendLocationRow(rows, prefix + QStringLiteral("city|") + section + u'|' + server->cityCode(), server, false,
                          LocationForConnect::city, false, false, kRowSpacing);
        rows.back().isSearchVariant = isSearch;
    }
}

// Builds a countries block, then a cities block, each titled with its count. A separator comes
// only when both are present; with neither, the empty state.
void ServerListModel::appendSearchResults(std::vector<Row> &rows)
{
    const LocalizableTable texts = R::string().localizable();
    const QList<CountryGroup> &countries = m_input.searchCountryGroups;
    const QList<ServerObjectPtr> &cities = m_input.searchCities;
    if (!countries.isEmpty()) {
        rows.push_back({.kind = TitleRow,
                        .key = QStringLiteral("searchCountriesTitle"),
                        .title = texts.countries_with_count().text(qint64(countries.size()))});
        for (const CountryGroup &group : countries)
            appendCountrySection(rows, group, true, m_searchExpanded);
        if (!cities.isEmpty())
            rows.push_back({.kind = SeparatorRow, .key = QStringLiteral("searchSeparator")});
    }
    if (!cities.isEmpty()) {
        rows.push_back({.kind = TitleRow,
                        .key = QStringLiteral("searchCitiesTitle"),
                        .title = texts.cities_with_count().text(qint64(cities.size()))});
        // Search cities may show as selected; flagsOf still requires the row to match the selected
        // server.
        for (const ServerObjectPtr &server : cities)
            if (server)
                appendLocationRow(rows, QStringLiteral("searchCity|") + server->cityCode(), server, true,
                                  LocationForConnect::city, false, true,
                                  rows.back().kind == TitleRow ? kSectionSpacing : kRowSpacing);
    }
    if (countries.isEmpty() && cities.isEmpty())
        appendEmpty(rows, QStringLiteral("searchEmpty"));
}

void ServerListModel::appendEmpty(std::vector<Row> &rows, const QString &key)
{
    // Its texts come from the search text when data is read.
    rows.push_back({.kind = EmptyRow, .key = key, .topGap = kSectionSpacing});
}

// Rows that keep their key keep their delegates: only the changed run between the common head
// and tail is removed and inserted, then every row is asked to restyle.
void ServerListModel::replaceRows(std::vector<Row> rows)
{
    const size_t oldCount = m_rows.size();
    const size_t newCount = rows.size();
    size_t head = 0;
    while (head < oldCount && head < newCount && m_rows[head].key == rows[head].key)
        ++head;
    size_t tail = 0;
    // The tail stops short of the head, so the two never overlap: old keys A B C D and new A X D
    // give head 1 and tail 1.
    while (tail < oldCount - head && tail < newCount - head
           && m_rows[oldCount - 1 - tail].key == rows[newCount - 1 - tail].key)
        ++tail;
    // With that example, rows 1 to 2 are removed and row 1 is inserted.
    if (oldCount - head - tail > 0) {
        beginRemoveRows({}, int(head), int(oldCount - tail - 1));
        m_rows.erase(m_rows.begin() + qsizetype(head), m_rows.begin() + qsizetype(oldCount - tail));
        endRemoveRows();
    }
    if (newCount - head - tail > 0) {
        beginInsertRows({}, int(head), int(newCount - tail - 1));
        // After the removal and insertion, m_rows has the new count with the new keys in place.
        // The assignment below then only swaps in contents the views already count.
        m_rows.insert(m_rows.begin() + qsizetype(head), rows.begin() + qsizetype(head),
                      rows.begin() + qsizetype(newCount - tail));
        endInsertRows();
    }
    m_rows = std::move(rows);
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    // Views reread searchResultsRow and isBusy.
    emit rowsRebuilt();
}

int ServerListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

ServerRowLook::Flags ServerListModel::flagsOf(const Row &row) const
{
    const ServerListInput &in = m_input;
    // Only location rows carry selection or connection state; headers, titles and the rest get
    // none.
    if (row.kind != LocationRow)
        return {};
    // Selection needs both the row's own flag and a match with the selected server, so only search
    // city rows can show it. Connecting marks the selected location, and paused marks the
    // connected one.
    return {.isSelected = row.isSelected && isSameLocation(in.selectedServer, row.server),
            .isConnected = isSameLocation(in.connectedServer, row.server),
            .isConnecting = in.isConnecting && isSameLocation(in.selectedServer, row.server),
            .isPaused = in.isPaused && isSameLocation(in.connectedServer, row.server)};
}

QVariant ServerListModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(index.row());
    if (!row)
        return {};
    switch (role) {
    case KindRole:
        return int(row->kind);
    case TitleRole:
        // Empty rows take their title from the search text at read time.
        return row->kind == EmptyRow ? ServerListSections::emptyState(m_input.searchText).title : row->title;
    case SubtitleRole:
        return row->server ? row->server->city() : QString();
    case CountryCodeRole:
        return row->countryCode;
    case IsSelectedRole:
        return flagsOf(*row).isSelected;
    case IsConnectedRole:
        return flagsOf(*row).isConnected;
    case IsConnectingRole:
        return flagsOf(*row).isConnecting;
    case IsPausedRole:
        return flagsOf(*row).isPaused;
    case ShowCountryInfoRole:
        return row->showCountryInfo;
    case IsFavoriteRole:
        // False when the favourite callbacks are absent.
        return row->kind == LocationRow && row->server && m_actions.isFavorite
               && m_actions.isFavorite(*row->server, row->favoriteIsCountry);
    case HasFavoriteToggleRole:
        return bool(m_actions.onFavoriteToggle);
    case IsSelectionEnabledRole:
        // Every row follows the input's busy state.
        return !m_input.isBusy();
    case CityCountRole:
        // Only headers get a city count, worded from the text catalogue.
        return row->kind == CountryHeaderRow ? R::string().localizable().count_cities().text(qint64(row->cityCount))
                                                   : QString();
    case EmptySymbolRole:
        return row->kind == EmptyRow ? ServerListSections::emptyState(m_input.searchText).symbol : QString();
    case EmptyHintRole:
        return row->kind == EmptyRow ? ServerListSections::emptyState(m_input.searchText).hint : QString();
    case IsSearchVariantRole:
        return row->isSearchVariant;
    case BackgroundRole:
        return int(ServerRowLook::background(flagsOf(*row)));
    case StatusMarkRole:
        return int(ServerRowLook::statusMark(flagsOf(*row)));
    case FlagRingRole:
        return int(ServerRowLook::flagRing(flagsOf(*row)));
    case TopGapRole:
        return row->topGap;
    case KeyRole:
        return row->key;
    }
    return {};
}

QHash<int, QByteArray> ServerListModel::roleNames() const
{
    return {{KindRole, "kind"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {CountryCodeRole, "countryCode"},
            {IsSelectedRole, "isSelected"},
            {IsConnectedRole, "isConnected"},
            {IsConnectingRole, "isConnecting"},
            {IsPausedRole, "isPaused"},
            {ShowCountryInfoRole, "showCountryInfo"},
            {IsFavoriteRole, "isFavorite"},
            {HasFavoriteToggleRole, "hasFavoriteToggle"},
            {IsSelectionEnabledRole, "isSelectionEnabled"},
            {CityCountRole, "cityCount"},
            {EmptySymbolRole, "emptySymbol"},
            {EmptyHintRole, "emptyHint"},
            {IsSearchVariantRole, "isSearchVariant"},
            {BackgroundRole, "rowBackground"},
            {StatusMarkRole, "statusMark"},
            {FlagRingRole, "flagRing"},
            {TopGapRole, "topGap"},
            {KeyRole, "key"}};
}

const ServerListModel::Row *ServerListModel::rowAt(int row) const
{
    // An index out of range, negative included, gives null, which every caller checks.
    return row >= 0 && size_t(row) < m_rows.size() ? &m_rows[size_t(row)] : nullptr;
}

void ServerListModel::activate(int row)
{
    const Row *target = rowAt(row);
    // Ignored while busy, without a connect callback, or for a row without a server.
    if (!target || !target->server || m_input.isBusy() || !m_actions.onServerConnect)
        return;
    // Only location and header rows connect, each by its own tapKind.
    if (target->kind != LocationRow && target->kind != CountryHeaderRow)
        return;
    // copied: the connect may hand the list a new input at once
    const ServerObjectPtr server = target->server;
    const LocationForConnect kind = target->tapKind;
    m_actions.onServerConnect(server, kind);
}

// Unlike activate, it does not check the busy state.
void ServerListModel::toggleFavorite(int row)
{
    const Row *target = rowAt(row);
    if (!target || target->kind != LocationRow || !target->server || !m_actions.onFavoriteToggle)
        return;
    const ServerObjectPtr server = target->server;
    m_actions.onFavoriteToggle(*server, target->favoriteIsCountry);
    // the stars ask again; a changed favourites order comes back as a new input
    if (!m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {IsFavoriteRole});
}

void ServerListModel::toggleExpanded(int row)
{
    const Row *target = rowAt(row);
    if (!target || target->kind != CountryHeaderRow)
        return;
    // Search headers and list headers keep separate expansion sets.
    QSet<QString> &expanded = target->isSearchVariant ? m_searchExpanded : m_expanded;
    // remove reports whether the key was present; if it was not, it goes in, so each call flips
    // the state.
    if (!expanded.remove(target->expansionKey))
        expanded.insert(target->expansionKey);
    // A full rebuild, after which replaceRows inserts or removes only that section's city rows.
    replaceRows(buildRows());
}
