#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The one row of a list under the pointer, shared by the list's rows so at most one is lit. Rows
// report enter(id) and leave(id); Qt delivers the next row's enter before the previous row's
// leave, so a leave clears the index only while it still holds the leaving row.
class HoverIndex : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The lit row's id (rows are numbered from 0), or kNone. The list may set it before any pointer moves.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
public:
    static constexpr int kNone = -1;

    using QObject::QObject;

    int index() const { return m_index; }
    void setIndex(int index);

    Q_INVOKABLE void enter(int id) { setIndex(id); }
    Q_INVOKABLE void leave(int id);

signals:
    void indexChanged();

private:
    int m_index = kNone;
};
