#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/model/ServerGroups.h"

// What a line of the picker's list is.
namespace ServerPickerRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Fastest, Separator, Header, SingleServer, Country, City, NoResults };
Q_ENUM_NS(Kind)
} // namespace ServerPickerRowKind

// One line of the picker's list.
struct ServerPickerRow
{
    ServerPickerRowKind::Kind kind = ServerPickerRowKind::Header;
    QString title;        // the header's text, the country, the city, or the fastest server's name
    QString subtitle;     // the single-server row's city, the country's city count
    QString countryCode;  // the flag; a country row unfolds by it
    QString cityCode;     // what a tap chooses; a country's first city (empty for none)
    QString hoverId;      // empty for rows that do not light up
    bool isMarked = false;
    bool isUnfolded = false;
    bool isChoosable = false;  // false for a country without cities
    qsizetype group = -1;      // a country row's group among those shown

    bool operator==(const ServerPickerRow &) const = default;
};

// The picker's list as QML draws it: the fastest row, a separator, then all countries, or the
// countries and cities that match the search, or the no-results block. Unfolding a country inserts
// its city rows in place, so the list keeps its position.
class ServerPickerRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its picker")
public:
    enum Role { KindRole = Qt::UserRole + 1, TitleRole, SubtitleRole, CountryCodeRole, CityCodeRole, HoverIdRole,
                IsMarkedRole, IsUnfoldedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ServerPickerRow> &rows() const { return m_rows; }

    // Lays the list out afresh; `searching` is whether the query is not empty.
    void reset(const QList<ServerDropdownGroup> &filtered, bool searching, const QSet<QString> &unfolded,
               const ServerDropdownSelection &selection);
    // Shows or hides the city rows of the country rows with this code.
    void setUnfolded(const QString &countryCode, bool unfolded, const ServerDropdownSelection &selection);
    void setSelection(const ServerDropdownSelection &selection);

private:
    QList<ServerPickerRow> m_rows;
    QList<ServerDropdownGroup> m_shown;
};
