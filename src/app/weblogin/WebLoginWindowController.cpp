/*
 * Shows the web login window centred on its screen and watches its navigations for the login
 * token.
 */
#include "app/weblogin/WebLoginWindowController.h"

#include <QScreen>
#include <QWindow>

#include "core/auth/AuthCallback.h"

WebLoginWindowController::WebLoginWindowController(QWindow *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
}

void WebLoginWindowController::showWindow()
{
    if (!m_window)
        return;
    // The window is shown before it is centred, because that is when it has a screen and a frame
    // to measure.
    m_window->show();
    if (const QScreen *screen = m_window->screen()) {
        QRect frame = m_window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->setFramePosition(frame.topLeft());
    }
    m_window->raise();
    m_window->requestActivate();
}

WebLoginWindowController::NavigationPolicy WebLoginWindowController::decidePolicyFor(const QUrl &url)
{
    // A URL without an exchange token is an ordinary page load and goes ahead.
    const std::optional<QString> token = AuthCallback::exchangeToken(url);
    if (!token)
        return NavigationPolicy::allow;
    if (onLoginSuccess)
        onLoginSuccess(*token);
    // after the page has its answer
    QMetaObject::invokeMethod(
        this,
        [window = m_window] {
            // The window may already be gone by the time this queued turn runs, so it is checked
            // before closing.
            if (window)
                window->close();
        },
        Qt::QueuedConnection);
    // The callback URL itself is not loaded: the token has already been handed to onLoginSuccess.
    return NavigationPolicy::cancel;
}
