#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Tells, while active, each time a window of the application becomes the focused (key) one: the
// main window, the tray popover or any other.
class KeyWindowObserver : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
public:
    explicit KeyWindowObserver(QObject *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();
    void windowBecameKey();

private:
    bool m_active = false;
};
