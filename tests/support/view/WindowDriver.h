#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QQuickItem;
class QQuickWindow;

// Drives one window as a user would: finds items by objectName (popups included) and sends them
// the pointer and key events of the real window. Each action fails the running test and returns
// false when its item is missing or not visible.
class WindowDriver
{
public:
    explicit WindowDriver(QQuickWindow &window) : m_window(window) {}

    QQuickWindow &window() const { return m_window; }

    // The item named `objectName`; null when there is none.
    QQuickItem *item(const QString &objectName) const;
    // Named and visible.
    bool shows(const QString &objectName) const;
    // The names of the visible items whose objectName starts with `prefix`, in tree order.
    QStringList namesStartingWith(const QString &prefix) const;

    bool click(const QString &objectName);
    bool hover(const QString &objectName);
    bool wheel(const QString &objectName, QPoint angleDelta);
    // Into the item that has the focus.
    void type(const QString &text);
    void press(int key);

    // The window as a PNG at `path`.
    bool save(const QString &path) const;

private:
    std::optional<QPoint> centreOf(const QString &objectName, const char *action) const;

    QQuickWindow &m_window;
};
