#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>

#include "app/controls/HoverIndex.h"
#include "app/scenes/settings/picker/ServerPickerRows.h"
#include "app/scenes/settings/picker/ServerPickerSearch.h"
#include "core/model/ServerGroups.h"

class Clock;

// What the picker's trigger and popover show.
struct ServerPickerState
{
    Q_GADGET
    QML_VALUE_TYPE(serverPickerState)
    Q_PROPERTY(bool isExpanded MEMBER isExpanded)
    Q_PROPERTY(int triggerIcon MEMBER triggerIcon)
    Q_PROPERTY(QString triggerFlagCode MEMBER triggerFlagCode)
    Q_PROPERTY(QString triggerText MEMBER triggerText)
    Q_PROPERTY(QString searchText MEMBER searchText)
    Q_PROPERTY(QString hoveredItem MEMBER hoveredItem)
public:
    bool isExpanded = false;
    int triggerIcon = 0;      // a ServerPickerModel::TriggerIcon
    QString triggerFlagCode;  // the country whose flag the trigger shows
    QString triggerText;
    QString searchText;
    QString hoveredItem;

    bool operator==(const ServerPickerState &) const = default;
};

// The default-location picker: a trigger naming the chosen location, and a popover with a search
// field over the fastest server and the countries with their cities. Closing clears the search,
// folds every country and ignores the trigger for a short while, so the click that closed the
// popover does not open it again. Times run on the given clock.
class ServerPickerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(ServerPickerState state READ state NOTIFY stateChanged)
    Q_PROPERTY(ServerPickerRows *rows READ rowsModel CONSTANT)
public:
    enum class Input {
        TapTrigger,
        PopoverClosed,      // the popover closed by itself (a press outside it)
        ChangeSearchText,   // value: the field's text
        ChooseRow,          // value: the row; for a country, its first city
        ToggleCountry,      // value: the country code
        HoverEntered,       // value: the row's hover id
        HoverLeft,          // value: the row's hover id
    };
    Q_ENUM(Input)
    enum TriggerIcon { FastestIcon, FlagIcon, GlobeIcon };
    Q_ENUM(TriggerIcon)
    enum class Phase { Closed, Open, CoolingDown };

    static constexpr std::chrono::milliseconds kReopenCooldown{300};
    static constexpr std::chrono::milliseconds kFocusReset{50};

    // The owner's setter of the chosen location; the owner reports its value back through setSelection().
    using SelectionWriter = std::function<void(const ServerDropdownSelection &)>;
    // What runs a moment after closing; by default the main window drops its focused item.
    using FocusReset = std::function<void()>;

    ServerPickerModel(Clock &clock, SelectionWriter writeSelection, QObject *parent = nullptr);

    const ServerPickerState &state() const { return m_state; }
    ServerPickerRows *rowsModel() { return &m_rows; }
    const ServerPickerRows &rows() const { return m_rows; }
    const ServerDropdownSelection &selection() const { return m_selection; }
    Phase phase() const;
    const QSet<QString> &expandedCountries() const { return m_expandedCountries; }

    void setServerGroups(QList<ServerDropdownGroup> groups);
    void setSelection(const ServerDropdownSelection &selection);
    void setFocusReset(FocusReset reset) { m_focusReset = std::move(reset); }

    Q_INVOKABLE void dispatchInput(ServerPickerModel::Input input, const QVariant &value = {});

signals:
    void stateChanged();

private:
    void setState(const ServerPickerState &next);
    void setExpanded(bool expanded);
    void close();
    void choose(int row);
    void toggleCountry(const QString &countryCode);
    void search(const QString &text);
    void relayRows();
    void refreshTrigger();
    // Hover ids as the shared hover index's numbers, one per id for the model's life.
    int hoverKey(const QString &id);
    void after(std::chrono::milliseconds delay, std::function<void()> action);

    Clock &m_clock;
    SelectionWriter m_writeSelection;
    FocusReset m_focusReset;
    ServerDropdownSelection m_selection = ServerDropdownSelection::fastest();
    ServerPickerSearch m_search;
    QString m_query;
    QSet<QString> m_expandedCountries;
    std::optional<QDateTime> m_closeCooldownUntil;
    HoverIndex m_hover;
    QHash<QString, int> m_hoverKeys;
    QStringList m_hoverIds;  // by key
    ServerPickerRows m_rows;
    ServerPickerState m_state;
};
