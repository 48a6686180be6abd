/*
 * Runs the default-location picker. Inputs from the popover pass through dispatchInput, which
 * opens or closes it, filters by search text, folds countries and chooses a row. The rows model is
 * rebuilt from the search groups, the current query, the unfolded countries and the selection.
 * Trigger text comes from the selection and the groups. Closing starts two clock timers: one ends
 * the reopen cooldown and one drops the window focus. A chosen row goes to the owner, which
 * reports it back through setSelection.
 */
#include "app/scenes/settings/picker/ServerPickerModel.h"

#include <algorithm>

#include "app/scenes/settings/picker/MainWindowFocus.h"
#include "foundation/clock/Clock.h"
#include "text/Localized.h"
#include "text/PreferredLanguages.h"

ServerPickerModel::ServerPickerModel(Clock &clock, SelectionWriter writeSelection, QObject *parent)
    : QObject(parent), m_clock(clock), m_writeSelection(std::move(writeSelection)), m_focusReset(dropMainWindowFocus)
{
    connect(&m_hover, &HoverIndex::indexChanged, this, [this] {
        auto next = m_state;
        // The hover index reports numeric keys, and m_hoverIds turns each key back into its row
        // id. kNone clears the hovered item.
        next.hoveredItem = m_hover.index() == HoverIndex::kNone ? QString() : m_hoverIds.at(m_hover.index());
        setState(next);
    });
    // the texts the model makes follow the application's language
    connect(&PreferredLanguages::instance(), &PreferredLanguages::languagesChanged, this, [this] {
        relayRows();
        refreshTrigger();
    });
    // Builds the rows and trigger once at construction, so a fresh picker already shows the
    // fastest-server text.
    relayRows();
    refreshTrigger();
}

ServerPickerModel::Phase ServerPickerModel::phase() const
{
    if (m_state.isExpanded)
        return Phase::Open;
    // A deadline that is still set but already past counts as Closed, so the phase does not depend
    // on when the reset timer fires.
    return m_closeCooldownUntil && m_clock.now() < *m_closeCooldownUntil ? Phase::CoolingDown : Phase::Closed;
}

void ServerPickerModel::setServerGroups(QList<ServerDropdownGroup> groups)
{
    // Relays rows and refreshes the trigger because the new groups may now contain, or lack, the
    // selected city.
    m_search = ServerPickerSearch(std::move(groups));
    relayRows();
    refreshTrigger();
}

void ServerPickerModel::setSelection(const ServerDropdownSelection &selection)
{
    // An unchanged selection returns early, leaving the rows and trigger untouched.
    if (m_selection == selection)
        return;
    m_selection = selection;
    m_rows.setSelection(m_selection);
    refreshTrigger();
}

void ServerPickerModel::dispatchInput(Input input, const QVariant &value)
{
    switch (input) {
    case Input::TapTrigger:
        // A tap during the cooldown is dropped, so the press that closed the popover cannot reopen
        // it.
        if (phase() != Phase::CoolingDown)
            setExpanded(!m_state.isExpanded);
        return;
    case Input::PopoverClosed:
        setExpanded(false);
        return;
    case Input::ChangeSearchText:
        search(value.toString());
        return;
    case Input::ChooseRow:
        choose(value.toInt());
        return;
    case Input::ToggleCountry:
        toggleCountry(value.toString());
        return;
    case Input::HoverEntered:
        m_hover.enter(hoverKey(value.toString()));
        return;
    case Input::HoverLeft:
        m_hover.leave(hoverKey(value.toString()));
        return;
    }
}

void ServerPickerModel::setState(const ServerPickerState &next)
{
    if (m_state == next)
        return;
    m_state = next;
    emit stateChanged();
}

void ServerPickerModel::setExpanded(bool expanded)
{
    if (m_state.isExpanded == expanded)
        return;
    auto next = m_state;
    next.isExpanded = expanded;
    setState(next);  // the popover makes its content afresh at each opening
    if (!expanded)
        close();
}

void ServerPickerModel::close()
{
    auto next = m_state;
    next.searchText.clear();
    setState(next);
    m_query.clear();
    m_expandedCountries.clear();
    relayRows();
    // For example, closing at time T sets the cooldown to end at T + 300 ms.
    m_closeCooldownUntil = m_clock.now().addMSecs(kReopenCooldown.count());
    // neither is cancelled: both run also when the popover was opened again meanwhile
    after(kReopenCooldown, [this] { m_closeCooldownUntil.reset(); });
    after(kFocusReset, [this] {
        if (m_focusReset)
            m_focusReset();
    });
}

void ServerPickerModel::choose(int at)
{
    // Does nothing while the popover is closed or when the index is out of range.
    if (!m_state.isExpanded || at < 0 || at >= m_rows.rows().size())
        return;
    const ServerPickerRow &row = m_rows.rows().at(at);
    if (!row.isChoosable)
        return;
    const auto chosen = row.kind == ServerPickerRowKind::Fastest ? ServerDropdownSelection::fastest()
                                                             : ServerDropdownSelection::server(row.cityCode);
    if (m_writeSelection)
        m_writeSelection(chosen);  // the owner has the value before the popover closes
    setExpanded(false);
}

void ServerPickerModel::toggleCountry(const QString &countryCode)
{
    // Each call flips the country between folded and unfolded.
    const bool unfold = !m_expandedCountries.contains(countryCode);
    if (unfold)
        m_expandedCountries.insert(countryCode);
    else
        m_expandedCountries.remove(countryCode);
    m_rows.setUnfolded(countryCode, unfold, m_selection);
}

void ServerPickerModel::search(const QString &text)
{
    auto next = m_state;
    next.searchText = text;
    setState(next);
    // The field always echoes the raw text. Rows are rebuilt only when the derived query differs,
    // so texts that yield the same query keep the current layout.
    const QString query = ServerPickerSearch::query(text);
    if (query == m_query)
        return;
    m_query = query;
    relayRows();
}

void ServerPickerModel::relayRows()
{
    m_rows.reset(m_search.filtered(m_query), !m_query.isEmpty(), m_expandedCountries, m_selection);
}

void ServerPickerModel::refreshTrigger()
{
    auto next = m_state;
    // Cleared first so that only a matched city shows a flag.
    next.triggerFlagCode.clear();
    if (m_selection.isFastest()) {
        next.triggerIcon = FastestIcon;
        next.triggerText = localizedString(QStringLiteral("fastest_server"));
        setState(next);
        return;
    }
    const QString code = m_selection.cityCode();
    // A city code found in no group keeps the globe icon, with the code itself as the text.
    next.triggerIcon = GlobeIcon;
    next.triggerText = code;
    for (const ServerDropdownGroup &group : m_search.groups()) {
        const auto found = std::find_if(group.servers.begin(), group.servers.end(),
                                         [&](const ServerObjectPtr &server) { return server->cityCode() == code; });
        if (found != group.servers.end()) {
            next.triggerIcon = FlagIcon;
            next.triggerFlagCode = group.countryCode;
            next.triggerText = (*found)->city();
            break;
        }
    }
    setState(next);
}

int ServerPickerModel::hoverKey(const QString &id)
{
    const auto known = m_hoverKeys.constFind(id);
    if (known != m_hoverKeys.constEnd())
        return *known;
    // Keys are handed out in order of first sight (0, 1, 2, …) and are never removed, so a key is
    // always its index in m_hoverIds.
    const int key = int(m_hoverIds.size());
    m_hoverIds.append(id);
    m_hoverKeys.insert(id, key);
    return key;
}

void ServerPickerModel::after(std::chrono::milliseconds delay, std::function<void()> action)
{
    // The timer is parented to the model, so it dies with the model and its action cannot run
    // after that. Once fired, the timer deletes itself.
    ClockTimer *timer = m_clock.createTimer().release();
    timer->setParent(this);
    connect(timer, &ClockTimer::timeout, this, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(delay);
}
