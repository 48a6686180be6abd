#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app/alerts/CustomAlertManager.h"

// A manager's toasts as rows that keep their delegates: a toast added is a row inserted, a phase
// moved is that row changed, a toast gone is its row removed, so each toast animates in place.
class CustomAlertListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomAlertManager *manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TypeRole = Qt::UserRole + 1, TitleRole, MessageRole, PhaseRole };

    using QAbstractListModel::QAbstractListModel;

    CustomAlertManager *manager() const { return m_manager; }
    void setManager(CustomAlertManager *manager);

    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void managerChanged();
    void countChanged();

private:
    void follow();

    QPointer<CustomAlertManager> m_manager;
    QList<CustomAlertModel> m_rows;
};
