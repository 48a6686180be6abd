#include "app/screen/FirstFrameWatch.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <utility>

FirstFrameWatch::FirstFrameWatch(QQuickItem &item, std::function<void()> action)
    : QObject(&item)
    , m_action(std::move(action))
{
    connect(&item, &QQuickItem::windowChanged, this, &FirstFrameWatch::watch);
    watch(item.window());
}

void FirstFrameWatch::watch(QQuickWindow *window)
{
    disconnect(m_frame);
    if (!window)
        return;
    // queued: a render thread swaps frames, and what follows runs on the item's own thread
    m_frame = connect(window, &QQuickWindow::frameSwapped, this, [this] {
        if (!m_action)
            return;  // a later frame queued before the first was heard
        disconnect(parent(), nullptr, this, nullptr);
        disconnect(m_frame);
        const std::function<void()> action = std::exchange(m_action, {});
        deleteLater();
        action();
    }, Qt::QueuedConnection);
}
