/*
 * Chains a Qt message handler that passes each message on, then checks the X connection for an
 * error and ends the process with _Exit. The constructor sets the connection and the previous
 * handler in file statics, and the destructor restores them.
 */
#include "platform/display/X11ConnectionLoss.h"

#include <QGuiApplication>
#include <atomic>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
std::atomic<xcb_connection_t *> s_connection = nullptr;
QtMessageHandler s_previousHandler = nullptr;

void endOnceTheConnectionBroke(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The previous handler runs first, so Qt's warning about the loss is still written.
    s_previousHandler(type, context, message);
    xcb_connection_t *connection = s_connection.load();
    // _Exit skips atexit handlers and the destructors of static objects.
    if (connection && xcb_connection_has_error(connection))
        std::_Exit(EXIT_FAILURE);
}
} // namespace

X11ConnectionLoss::X11ConnectionLoss()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    s_connection = x11->connection();
    s_previousHandler = qInstallMessageHandler(endOnceTheConnectionBroke);
    m_watching = true;
}

X11ConnectionLoss::~X11ConnectionLoss()
{
    if (!m_watching)
        return;
    qInstallMessageHandler(s_previousHandler);
    s_connection = nullptr;
}
