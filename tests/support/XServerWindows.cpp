/*
 * Opens its own xcb connection to DISPLAY, keeps the root window of the screen that DISPLAY names,
 * and answers each question with a blocking request and reply. contentOf maps the window's origin
 * onto the root and takes the window's own size. frameOf climbs through topOf to the ancestor just
 * below the root and reports where that ancestor sits, border included. Each reply is held by
 * owned until the method returns.
 */
#include "tests/support/XServerWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
// xcb hands each reply over in memory from malloc that the caller must release, so std::free is
// the deleter.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}
}

XServerWindows::XServerWindows()
{
    int screenNumber = 0;
    // xcb fills screenNumber with the screen that DISPLAY names, 0 for ":0".
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("no X server at DISPLAY \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Steps the iterator to that screen, stopping early if the server reports fewer screens.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
}

XServerWindows::~XServerWindows()
{
    xcb_disconnect(m_connection);
}

QRect XServerWindows::contentOf(WId window) const
{
    const auto xid = static_cast<xcb_window_t>(window);
    const auto geometry = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, xid), nullptr));
    const auto onRoot = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, xid, m_root, 0, 0), nullptr));
    // A failed request, such as one for a window already destroyed, yields a null reply and so an
    // empty rectangle.
    if (!geometry || !onRoot)
        return QRect();
    return QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
}

QRect XServerWindows::frameOf(WId window) const
{
    const auto geometry =
        owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, topOf(window)), nullptr));
    if (!geometry)
        return QRect();
    const int border = geometry->border_width;
    // x and y are relative to the parent, which is the root once topOf has climbed there; a
    // 800-wide window with a 1-pixel border is 802 wide.
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

quint32 XServerWindows::topOf(WId window) const
{
    auto xid = static_cast<xcb_window_t>(window);
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, xid), nullptr));
        // A failed query ends the climb at the last window reached.
        if (!tree || tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            return xid;
        xid = tree->parent;
    }
}
