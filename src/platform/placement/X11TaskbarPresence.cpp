/*
 * Sets and reads the EWMH skip-taskbar and skip-pager states of a Qt window over the application's
 * xcb connection. setSkipTaskbar looks up the three atoms and then checks whether the window is
 * mapped. An unmapped window gets its _NET_WM_STATE property rewritten directly. A mapped one gets
 * a client message on the root window, and the window manager changes the property itself. Without
 * an X11 native interface both public methods return at once; otherwise setSkipTaskbar flushes its
 * request before returning.
 */
#include "platform/placement/X11TaskbarPresence.h"

#include <QGuiApplication>
#include <QList>
#include <QWindow>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace {
// The action words of a _NET_WM_STATE client message, which go in its first data slot.
constexpr uint32_t kRemove = 0;
constexpr uint32_t kAdd = 1;

// xcb allocates each reply with malloc, so the owning pointer releases it with free.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&free)>;

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null on any platform that is not X11, which makes both public methods return early.
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr),
        &free);
    // A failed intern request yields XCB_ATOM_NONE rather than an error.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct States
{
    xcb_atom_t state;
    xcb_atom_t skipTaskbar;
    xcb_atom_t skipPager;
};

States states(xcb_connection_t *connection)
{
    return {atom(connection, "_NET_WM_STATE"), atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
            atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
}

QList<xcb_atom_t> stateAtoms(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // The length is counted in 32-bit units, so at most 1024 atoms are read and any longer list is
    // cut there.
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, false, window, property, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &free);
    QList<xcb_atom_t> atoms;
    // A missing property, or one of another type or format, reads as a window with no states at
    // all.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return atoms;
    const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    atoms = QList<xcb_atom_t>(data, data + reply->value_len);
    return atoms;
}

bool isMapped(xcb_connection_t *connection, xcb_window_t window)
{
    const XcbReply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &free);
    // Viewable and unviewable both count as mapped. A failed query reads as unmapped and sends the
    // window down the write path.
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

// A window not yet mapped carries its states itself; the window manager reads them on mapping.
void writeStates(xcb_connection_t *connection, xcb_window_t window, const States &names, bool skip)
{
    // Both states are removed before they are optionally appended, so each appears at most once.
    // Two calls with skip true leave one copy of each, and skip false leaves every other state
    // untouched.
    QList<xcb_atom_t> atoms = stateAtoms(connection, window, names.state);
    atoms.removeAll(names.skipTaskbar);
    atoms.removeAll(names.skipPager);
    if (skip)
        atoms << names.skipTaskbar << names.skipPager;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, names.state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
}

// A mapped window's states belong to the window manager: ask it.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const States &names, bool skip)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = names.state;
    message.data.data32[0] = skip ? kAdd : kRemove;
    message.data.data32[1] = names.skipTaskbar;
    message.data.data32[2] = names.skipPager;
    message.data.data32[3] = 1;  // a normal application
    // The request goes to the root window with both substructure masks, which is where the window
    // manager listens for state-change requests.
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}
} // namespace

void X11TaskbarPresence::setSkipTaskbar(QWindow &window, bool skip)
{
    xcb_connection_t *x11 = connection();
    if (!x11)
        return;
    const auto id = xcb_window_t(window.winId());
    const States names = states(x11);
    if (isMapped(x11, id))
        askWindowManager(x11, id, names, skip);
    else
        writeStates(x11, id, names, skip);
    // The flush sends the buffered requests now rather than whenever other traffic next flushes
    // the connection.
    xcb_flush(x11);
}

bool X11TaskbarPresence::skipsTaskbar(QWindow &window)
{
    xcb_connection_t *x11 = connection();
    if (!x11)
        return false;
    const States names = states(x11);
    const QList<xcb_atom_t> atoms = stateAtoms(x11, xcb_window_t(window.winId()), names.state);
    // Reads true only when both states are present; either one alone reads as false.
    return atoms.contains(names.skipTaskbar) && atoms.contains(names.skipPager);
}
