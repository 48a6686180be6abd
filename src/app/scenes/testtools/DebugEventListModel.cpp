/*
 * Keeps a row list in step with the logger while shown: a full reset on show or clear, one
 * inserted row per appended event, and removals from the top when the logger drops its oldest.
 * Each change goes through the model's begin and end calls so attached views update, and
 * countChanged fires only when the size moves.
 */
#include "app/scenes/testtools/DebugEventListModel.h"

#include "app/scenes/testtools/DebugEventStyle.h"
#include "core/diagnostics/VPNDebugLogger.h"

// Uses the process-wide shared logger.
DebugEventListModel::DebugEventListModel(QObject *parent)
    : DebugEventListModel(VPNDebugLogger::shared(), parent)
{
}

DebugEventListModel::DebugEventListModel(VPNDebugLogger &logger, QObject *parent)
    : QAbstractListModel(parent)
    , m_logger(logger)
{
}

void DebugEventListModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Connections are rebuilt before shownChanged, so listeners see the rows already loaded.
    follow();
    emit shownChanged();
}

void DebugEventListModel::follow()
{
    // Old connections go first, so showing twice never doubles them and hiding stops all updates.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!m_shown)
        return;
    // The snapshot is taken first, then the signals that extend it are connected.
    reset(m_logger.events());
    m_connections = {
        connect(&m_logger, &VPNDebugLogger::eventAppended, this, &DebugEventListModel::append),
        connect(&m_logger, &VPNDebugLogger::eventsDropped, this, &DebugEventListModel::dropOldest),
        connect(&m_logger, &VPNDebugLogger::logsCleared, this, [this] { reset({}); }),
    };
}

QColor DebugEventListModel::accentColor()
{
    return DebugEventStyle::color(DebugEventStyle::PanelColor::blue);
}

QColor DebugEventListModel::durationColor()
{
    return DebugEventStyle::color(DebugEventStyle::PanelColor::green);
}

QColor DebugEventListModel::placeholderColor()
{
    return DebugEventStyle::color(DebugEventStyle::PanelColor::gray);
}

void DebugEventListModel::clearLogs()
{
    m_logger.clearLogs();
}

void DebugEventListModel::append(const DebugEvent &event)
{
    // The new row index is the old count; for example, 3 rows gives row 3.
    const int row = count();
    beginInsertRows({}, row, row);
    m_events.append(event);
    endInsertRows();
    emit countChanged();
    // Emitted after endInsertRows, so the row exists when the panel scrolls to it.
    emit eventAppended(row);
}

void DebugEventListModel::dropOldest(int dropped)
{
    // Clamped to what the model holds: 10 dropped with 4 rows removes rows 0 to 3, and zero or a
    // negative count changes nothing.
    const int rows = qMin(dropped, count());
    if (rows <= 0)
        return;
    beginRemoveRows({}, 0, rows - 1);
    m_events.remove(0, rows);
    endRemoveRows();
    emit countChanged();
}

void DebugEventListModel::reset(const QList<DebugEvent> &events)
{
    const int before = count();
    beginResetModel();
    m_events = events;
    endResetModel();
    // A reset to the same size tells views the data changed but does not signal a new count.
    if (count() != before)
        emit countChanged();
}

int DebugEventListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DebugEventListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any with a parent before m_events is touched.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DebugEvent &event = m_events.at(index.row());
    switch (Role(role)) {
    case WallClockTimeRole:
        return DebugEventStyle::wallClockTime(event.timestamp);
    case RelativeTimeRole:
        return QStringLiteral("+") + DebugEventStyle::formatRelativeTime(event.relativeTime);
    case IconRole:
        return DebugEventStyle::iconForEventType(event.type);
    case MessageRole:
        return event.message;
    case DurationRole:
        return event.duration ? DebugEventStyle::formatRelativeTime(*event.duration) : QString();
    case BackgroundRole:
        return DebugEventStyle::backgroundColorForEventType(event.type);
    }
    return {};
}

QHash<int, QByteArray> DebugEventListModel::roleNames() const
{
    return {
        {WallClockTimeRole, "wallClockTime"}, {RelativeTimeRole, "relativeTime"}, {IconRole, "icon"},
        {MessageRole, "message"},             {DurationRole, "duration"},         {BackgroundRole, "background"},
    };
}
