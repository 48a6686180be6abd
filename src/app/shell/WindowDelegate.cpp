/*
 * Intercepts close requests on the watched windows so closing never destroys them. It first closes
 * the other main-window candidates when there are two or more. It then hides the application when
 * the tray icon is shown, and minimises the window otherwise.
 */
#include "app/shell/WindowDelegate.h"

#include <QEvent>
#include <QWindow>

#include "app/window/ApplicationHiding.h"
#include "app/window/MainWindowRule.h"

WindowDelegate::WindowDelegate(std::function<bool()> statusItemShown, QObject *parent)
    : QObject(parent)
    , m_statusItemShown(std::move(statusItemShown))
{
}

void WindowDelegate::watch(QWindow &window)
{
    window.installEventFilter(this);
}

bool WindowDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWindow *>(watched);
    // Events of other objects and every non-close event pass through untouched.
    if (!window || event->type() != QEvent::Close)
        return false;
    event->ignore();  // the window object stays; only its place on screen changes
    windowShouldClose(*window);
    windowWillClose(*window);
    // Returning true consumes the close event, so Qt never runs its own close handling for the
    // window.
    return true;
}

void WindowDelegate::windowShouldClose(QWindow &sender)
{
    const QList<QWindow *> candidates = MainWindowRule::candidates();
    // With a single candidate there is nothing to close besides the sender, so the rule is
    // skipped.
    if (candidates.size() >= 2)
        MainWindowRule::closeAllBut(candidates, &sender);
}

void WindowDelegate::windowWillClose(QWindow &window)
{
    if (!m_statusItemShown()) {
        window.showMinimized();  // without a tray icon the taskbar is the way back
        return;
    }
    ApplicationHiding::shared().hide();
}
