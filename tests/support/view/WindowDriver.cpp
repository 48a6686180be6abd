/*
 * Lookups walk the item tree from the window's content item, skipping delegates a view has
 * released. Each action finds its item's centre in scene coordinates and sends input to the window
 * through QTest or sendEvent. It then pumps events so the result is handled before the test goes
 * on. A missing or hidden target adds a gtest failure naming the action and returns false.
 */
#include "tests/support/view/WindowDriver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/screen/ScreenWindow.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"

namespace {
// A delegate its view let go (pooled for reuse, or made ahead and not yet wanted) stays in the item
// tree with its last name and place, unpainted and deaf to the pointer; a user never meets it.
bool isReleasedDelegate(QQuickItem *item)
{
    QQuickItem *content = item->parentItem();
    QQuickItem *view = content ? content->parentItem() : nullptr;
    const QVariant index = item->property("index");
    // Only an item with an index property, whose parent is its grandparent's contentItem, is
    // treated as a view's delegate. Anything else counts as live.
    if (!view || !index.isValid() || view->property("contentItem").value<QQuickItem *>() != content)
        return false;
    QQuickItem *current = nullptr;
    // When the view has no itemAtIndex to call, the item is kept as live.
    if (!QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, current), Q_ARG(int, index.toInt())))
        return false;
    // Released when the view returns another item for that index, e.g. a pooled delegate still at
    // index 4 while itemAtIndex(4) gives the live one.
    return current != item;
}

QQuickItem *findLiveItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        // The released delegate's whole subtree is skipped, since its children keep stale names
        // too.
        if (isReleasedDelegate(child))
            continue;
        if (QQuickItem *found = findLiveItem(child, name))
            return found;
    }
    return nullptr;
}
} // namespace

QQuickItem *WindowDriver::item(const QString &objectName) const
{
    // popups live under the window's overlay, beside the screen
    // a view that has just changed may not have reported its delegates' new indexes yet
    if (QQuickItem *live = findLiveItem(m_window.contentItem(), objectName))
        return live;
    // Falls back to findItem over the whole tree, released delegates included.
    return findItem(m_window.contentItem(), objectName);
}

bool WindowDriver::shows(const QString &objectName) const
{
    const QQuickItem *found = findLiveItem(m_window.contentItem(), objectName);
    // No fallback here, so a released delegate never counts as shown.
    return found && found->isVisible();
}

QStringList WindowDriver::namesStartingWith(const QString &prefix) const
{
    QStringList names;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        // A hidden item prunes its subtree, so names beneath a hidden parent are not listed.
        if (!item->isVisible() || isReleasedDelegate(item))
            return;
        if (item->objectName().startsWith(prefix))
            names.append(item->objectName());
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(m_window.contentItem());
    return names;
}

std::optional<QPoint> WindowDriver::centreOf(const QString &objectName, const char *action) const
{
    QQuickItem *target = item(objectName);
    if (!target || !target->isVisible()) {
        ADD_FAILURE() << "cannot " << action << ' ' << objectName.toStdString() << ": "
                      << (target ? "not visible" : "no such item");
        return std::nullopt;
    }
    // The centre is rounded to whole scene points for the event position.
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
}

bool WindowDriver::click(const QString &objectName)
{
    const std::optional<QPoint> at = centreOf(objectName, "click");
    if (!at)
        return false;
    QTest::mouseClick(&m_window, Qt::LeftButton, {}, *at);
    pumpEvents();
    return true;
}

bool WindowDriver::hover(const QString &objectName)
{
    const std::optional<QPoint> at = centreOf(objectName, "hover");
    if (!at)
        return false;
    QTest::mouseMove(&m_window, *at);
    pumpEvents();
    return true;
}

bool WindowDriver::wheel(const QString &objectName, QPoint angleDelta)
{
    const std::optional<QPoint> at = centreOf(objectName, "wheel over");
    if (!at)
        return false;
    // The wheel event is built by hand with scene and global positions and delivered
    // synchronously.
    QWheelEvent event(*at, m_window.mapToGlobal(*at), {}, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&m_window, &event);
    pumpEvents();
    return true;
}

void WindowDriver::type(const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key_unknown, QString(character), Qt::NoModifier);
    pumpEvents();
}

void WindowDriver::press(int key)
{
    QTest::keyClick(&m_window, Qt::Key(key));
    pumpEvents();
}

bool WindowDriver::save(const QString &path) const
{
    return ScreenWindow::save(m_window, path);
}
