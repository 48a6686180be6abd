#pragma once

#include <QObject>
#include <functional>

class QQuickItem;
class QQuickWindow;

// Runs an action once, a turn after the first frame that the item's window has swapped with the
// item in it: work the first frame need not wait for. It belongs to the item and goes with it.
class FirstFrameWatch : public QObject
{
    Q_OBJECT
public:
    FirstFrameWatch(QQuickItem &item, std::function<void()> action);

private:
    void watch(QQuickWindow *window);

    std::function<void()> m_action;
    QMetaObject::Connection m_frame;
};
