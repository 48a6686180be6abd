#pragma once

#include <QImage>
#include <QQuickWindow>
#include <QSize>

class QQmlEngine;
class QQuickItem;

// An offscreen window that shows one screen, filling it, and saves what it draws as PNG.
// Right-to-left mirrors the window root, so the screen and its popups follow.
class ScreenshotWindow
{
public:
    explicit ScreenshotWindow(QQmlEngine &engine, QSize size = {900, 640});

    void setRightToLeft(bool rightToLeft);
    // Takes `screen` and shows it.
    void show(QQuickItem *screen);
    QQuickWindow &window() { return m_window; }
    QQuickItem *screen() const { return m_screen; }

    // Lets transitions settle, then renders a frame; a null image when the window never showed.
    QImage grab();
    bool save(const QString &path);

private:
    QQmlEngine &m_engine;
    QQuickWindow m_window;
    QQuickItem *m_screen = nullptr;
};
