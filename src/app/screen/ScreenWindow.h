#pragma once

#include <QImage>
#include <QQuickWindow>
#include <QSize>

class QQuickItem;

// The one rendering path for reviews: an offscreen window showing one screen at a size, left
// to right or mirrored, and the PNG of what a window draws once it has settled. The view
// fixture, the screenshot tool and `varnhold --screenshot` all render through it.
class ScreenWindow
{
public:
    explicit ScreenWindow(QSize size = {900, 640});

    // Mirrors what show() shows from then on (Arabic reads right to left).
    void setMirrored(bool mirrored);
    // Takes `screen` (the window owns it from then on), shows it filling the window and waits until the window is exposed.
    void show(QQuickItem *screen);
    QQuickWindow &window() { return m_window; }
    QQuickItem *screen() const { return m_screen; }

    // Lets transitions and layouts settle, then renders a frame; null when never shown.
    static QImage grab(QQuickWindow &window);
    // grab() into a PNG, making its folder; false when nothing could be rendered or written.
    static bool save(QQuickWindow &window, const QString &path);

private:
    QQuickWindow m_window;
    bool m_mirrored = false;
    QQuickItem *m_screen = nullptr;
};
