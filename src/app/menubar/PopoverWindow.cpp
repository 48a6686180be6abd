/*
 * Owns the popover's window and the content item drawn in it. The window is placed next to the
 * tray icon or the pointer and clamped to the screen. It closes when focus leaves. When focus
 * leaves the application, the time is recorded, so a click on the icon within kClosingClick counts
 * as the click that closed it.
 */
#include "app/menubar/PopoverWindow.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

#include "app/screen/PlatformLook.h"
#include "foundation/clock/Clock.h"
#include "platform/placement/ActivationPolicy.h"

PopoverWindow::PopoverWindow(Clock &clock, TaskbarPresenceProtocol &taskbarPresence, QObject *parent)
    : QObject(parent), m_clock(clock), m_taskbarPresence(taskbarPresence)
{
    m_window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_window.setObjectName(QStringLiteral("statusBarPopover"));
    m_window.resize(kSize);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &PopoverWindow::focusMoved);
}

PopoverWindow::~PopoverWindow()
{
    m_content.reset();  // before the window it is drawn in
}

void PopoverWindow::setContent(QQuickItem *content)
{
    m_content.reset(content);
    content->setParentItem(m_window.contentItem());
    content->setSize(m_window.size());
    if (QQmlEngine *engine = qmlEngine(content))
        PlatformLook::application().follow(m_window, *engine);
}

void PopoverWindow::show(const QRect &icon, const QPoint &pointer)
{
    // An empty icon rect means the tray gave no position, so the pointer picks the screen.
    const QPoint anchor = icon.isEmpty() ? pointer : icon.center();
    const QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        m_window.setPosition(placement(icon, pointer, screen->availableGeometry(), m_window.size()));
    m_focusLostAt.reset();
    m_taskbarPresence.setSkipTaskbar(m_window, true);  // written before the window is mapped
    m_window.show();
    m_window.raise();
    m_window.requestActivate();
}

void PopoverWindow::close()
{
    m_window.hide();
}

bool PopoverWindow::isClosingClick() const
{
    // Example: focus lost at 10.000 s and a click at 10.300 s gives 300 < 500, so this is the
    // closing click.
    return m_focusLostAt && m_focusLostAt->msecsTo(m_clock.now()) < kClosingClick.count();
}

QPoint PopoverWindow::placement(const QRect &icon, const QPoint &pointer, const QRect &available, QSize size)
{
    const QRect anchor = icon.isEmpty() ? QRect(pointer, QSize(1, 1)) : icon;
    const bool opensUpwards = anchor.center().y() > available.center().y();
    // Example: icon QRect(990,1050,20,20) on a 1920x1080 screen with size 246x721. The icon's
    // centre (999,1059) lies below y 539, so the popover opens upwards at (876,329).
    QPoint at(anchor.center().x() - size.width() / 2, opensUpwards ? anchor.top() - size.height() : anchor.bottom() + 1);
    // The max keeps the low bound no higher than the high one, as std::clamp needs, when the
    // popover is wider than the screen; the window then sits at the left edge.
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height())));
    return at;
}

void PopoverWindow::focusMoved(QWindow *focus)
{
    if (!isShown() || focus == &m_window)
        return;
    close();
    if (focus)
        return;  // another window of ours: nothing to tell
    m_focusLostAt = m_clock.now();
    emit closedByFocusLoss();
}
