/*
 * Mirrors a CustomAlertManager's alert list as a list model and keeps the rows in step by diffing
 * whenever the manager signals a change. follow removes rows whose id is gone, refreshes those
 * whose phase changed, then appends new ids, so views get fine-grained updates rather than a
 * reset.
 */
#include "app/alerts/CustomAlertListModel.h"

#include <algorithm>

void CustomAlertListModel::setManager(CustomAlertManager *manager)
{
    if (m_manager == manager)
        return;
    // Only this object's connections to the old manager are dropped, so a manager it has switched
    // away from no longer drives the rows.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (manager)
        connect(manager, &CustomAlertManager::alertsChanged, this, &CustomAlertListModel::follow);
    // Called even for a null manager, which empties the model.
    follow();
    emit managerChanged();
}

void CustomAlertListModel::follow()
{
    const QList<CustomAlertModel> next = m_manager ? m_manager->alerts() : QList<CustomAlertModel>();
    const int before = count();
    const auto findIn = [](const QList<CustomAlertModel> &list, const QUuid &id) {
        return std::find_if(list.cbegin(), list.cend(), [&](const CustomAlertModel &alert) { return alert.id == id; });
    };
    // gone first, from the back so the rows ahead keep their places
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        if (findIn(next, m_rows.at(row).id) == next.cend()) {
            beginRemoveRows({}, int(row), int(row));
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        // Every row left was found in next by the first pass, so the search here always succeeds.
        const auto now = findIn(next, m_rows.at(row).id);
        if (now->phase != m_rows.at(row).phase) {
            m_rows[row] = *now;
            emit dataChanged(index(int(row)), index(int(row)), {PhaseRole});
        }
    }
    // the queue only grows at its end
    for (const CustomAlertModel &alert : next) {
        if (findIn(m_rows, alert.id) == m_rows.cend()) {
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
            m_rows.append(alert);
            endInsertRows();
        }
    }
    // Equal counts send nothing: one alert removed and another added leaves the count unchanged.
    if (count() != before)
        emit countChanged();
}

int CustomAlertListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CustomAlertListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end, as from a stale index, give an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CustomAlertModel &alert = m_rows.at(index.row());
    switch (role) {
    case TypeRole:
        return int(alert.type);
    case TitleRole:
        return alert.title;
    case MessageRole:
        return alert.message;
    case PhaseRole:
        return int(alert.phase);
    }
    return {};
}

QHash<int, QByteArray> CustomAlertListModel::roleNames() const
{
    return {{TypeRole, "type"}, {TitleRole, "title"}, {MessageRole, "message"}, {PhaseRole, "phase"}};
}
