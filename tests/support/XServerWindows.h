#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

struct xcb_connection_t;

// Where the X server itself has put a window and the window manager's frame
// around it, read over a connection of its own to DISPLAY, not from Qt's idea
// of them.
class XServerWindows
{
public:
    XServerWindows();
    ~XServerWindows();
    XServerWindows(const XServerWindows &) = delete;
    XServerWindows &operator=(const XServerWindows &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // The window's content on the screen.
    QRect contentOf(WId window) const;
    // Its frame: the window manager's window that holds it, border included;
    // the window itself while no window manager has taken it in.
    QRect frameOf(WId window) const;
    bool isFramed(WId window) const { return topOf(window) != window; }

private:
    // The window's ancestor just below the root.
    quint32 topOf(WId window) const;
    quint32 m_root = 0;
    xcb_connection_t *m_connection = nullptr;
    QString m_error;
};
