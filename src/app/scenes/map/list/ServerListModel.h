#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "app/scenes/map/CountryGroup.h"
#include "app/scenes/map/list/ServerRowLook.h"
#include "app/scenes/map/ServerListSegment.h"
#include "core/model/ConnectionState.h"

// What the server list shows, as the panel hands it over.
struct ServerListInput
{
    QList<ServerObjectPtr> recentServers;
    QList<ServerObjectPtr> favoriteServers;
    QList<ServerObjectPtr> allServers;
    QList<CountryGroup> groupedServers;
    QString searchText;
    bool isSearchActive = false;
    ServerListSegment selectedSegment = ServerListSegment::favorites;
    ServerObjectPtr selectedServer;
    ServerObjectPtr connectedServer;
    bool isConnecting = false;
    bool isPaused = false;
    bool isSwitching = false;
    bool showingRecent = false;
    QList<CountryGroup> searchCountryGroups;
    QList<ServerObjectPtr> searchCities;

    bool isBusy() const { return isConnecting || isSwitching || isPaused; }
    // The same locations (as objects), groups, texts and flags.
    friend bool operator==(const ServerListInput &a, const ServerListInput &b);
};

// Where the list's choices go; the favourite pair may be absent.
struct ServerListActions
{
    std::function<void(const ServerObjectPtr &, LocationForConnect)> onServerConnect;
    std::function<bool(const ServerObject &, bool isCountry)> isFavorite;
    std::function<void(const ServerObject &, bool isCountry)> onFavoriteToggle;
};

// The whole server list as one flat model for one ListView: the favourites or recent block, the
// all-locations section with its country headers and city rows, or the search results. A new
// input updates it in place: rows that stay keep their delegates and only restyle, so the list
// keeps its scroll; a new favourites order replaces that block. Which countries are expanded
// lives here, by country, and is forgotten when a country leaves the list.
class ServerListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the connection panel")
    Q_PROPERTY(int searchResultsRow READ searchResultsRow NOTIFY rowsRebuilt)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY rowsRebuilt)

public:
    enum RowKind { LocationRow, SeparatorRow, TitleRow, EmptyRow, CountryHeaderRow };
    Q_ENUM(RowKind)
    enum Role {
        KindRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        CountryCodeRole,
        IsSelectedRole,
        IsConnectedRole,
        IsConnectingRole,
        IsPausedRole,
        ShowCountryInfoRole,
        IsFavoriteRole,
        HasFavoriteToggleRole,
        IsSelectionEnabledRole,
        CityCountRole,
        EmptySymbolRole,
        EmptyHintRole,
        IsSearchVariantRole,
        BackgroundRole,
        StatusMarkRole,
        FlagRingRole,
        TopGapRole,
        KeyRole,
    };

    explicit ServerListModel(ServerListActions actions, QObject *parent = nullptr);

    void setInput(ServerListInput input);
    const ServerListInput &input() const { return m_input; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the all-locations section's title, where a search scrolls to.
    int searchResultsRow() const { return m_searchResultsRow; }
    bool isBusy() const { return m_input.isBusy(); }

    // A click on a location row or on a header's flag and name; ignored while it takes no clicks.
    Q_INVOKABLE void activate(int row);
    // The star of a location row; it works while the row takes no clicks.
    Q_INVOKABLE void toggleFavorite(int row);
    // A header's city count or its ellipsis; works while the row takes no clicks.
    Q_INVOKABLE void toggleExpanded(int row);

signals:
    void rowsRebuilt();

private:
    struct Row
    {
        RowKind kind = LocationRow;
        QString key;
        QString title;
        ServerObjectPtr server;  // a header's is its country's first location
        QString countryCode;
        bool isSelected = false;
        bool showCountryInfo = false;
        bool isSearchVariant = false;
        bool favoriteIsCountry = false;
        LocationForConnect tapKind = LocationForConnect::city;
        QString expansionKey;  // headers only
        int cityCount = 0;
        int topGap = 0;
    };

    std::vector<Row> buildRows();
    void appendLocationRow(std::vector<Row> &rows, const QString &key, const ServerObjectPtr &server, bool isSelected,
                           LocationForConnect tapKind, bool favoriteIsCountry, bool showCountryInfo, int topGap);
    void appendCountrySection(std::vector<Row> &rows, const CountryGroup &group, bool isSearch, QSet<QString> &expanded);
    void appendSearchResults(std::vector<Row> &rows);
    void appendEmpty(std::vector<Row> &rows, const QString &key);
    void replaceRows(std::vector<Row> rows);
    ServerRowLook::Flags flagsOf(const Row &row) const;
    const Row *rowAt(int row) const;

    ServerListActions m_actions;
    ServerListInput m_input;
    std::vector<Row> m_rows;
    QSet<QString> m_expanded;
    QSet<QString> m_searchExpanded;
    QSet<QString> m_searchShown;  // search headers made so far, which took their group's flag
    int m_searchResultsRow = -1;
};
