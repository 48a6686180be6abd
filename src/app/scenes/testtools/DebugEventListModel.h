#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include "core/diagnostics/DebugEvent.h"

class VPNDebugLogger;

// The diagnostic panel's rows: a mirror of the logger's events while the panel is shown,
// oldest first. Showing it takes the logger's whole list once; from then on each recorded event
// adds one row, events dropped at the logger's cap leave at the top and clearing empties it.
// Hidden, it follows nothing and keeps its last rows.
class DebugEventListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // the panel's own colours for its texts: times and buttons, durations, the empty log
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(QColor durationColor READ durationColor CONSTANT)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor CONSTANT)
public:
    enum Role {
        WallClockTimeRole = Qt::UserRole + 1,
        RelativeTimeRole,
        IconRole,
        MessageRole,
        DurationRole,  // empty without a duration
        BackgroundRole,
    };

    // The process's logger.
    explicit DebugEventListModel(QObject *parent = nullptr);
    explicit DebugEventListModel(VPNDebugLogger &logger, QObject *parent = nullptr);

    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    int count() const { return int(m_events.size()); }
    static QColor accentColor();
    static QColor durationColor();
    static QColor placeholderColor();

    // Empties the logger's list, for every listener.
    Q_INVOKABLE void clearLogs();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void shownChanged();
    void countChanged();
    // A recorded event became row `row`, the newest; the panel scrolls to it.
    void eventAppended(int row);

private:
    void follow();
    void append(const DebugEvent &event);
    void dropOldest(int count);
    void reset(const QList<DebugEvent> &events);

    VPNDebugLogger &m_logger;
    bool m_shown = false;
    QList<DebugEvent> m_events;
    QList<QMetaObject::Connection> m_connections;
};
