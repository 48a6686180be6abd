#pragma once

#include <QObject>
#include <QPalette>

#include "text/TextsBase.h"

class Palette;
class QQmlEngine;
class QQuickWindow;

// What the desktop's controls draw for the client follows its appearance and language: the
// controls' popups (menus, dialogs, tool tips, sheets) and the widget dialogs and menus take their
// colours from the palette and read in the language's direction. A followed window mirrors as a
// whole: its popups lie in a layer over its content, outside every screen.
class PlatformLook : public QObject
{
    Q_OBJECT
public:
    explicit PlatformLook(Palette &palette, QObject *parent = nullptr);

    // The look of the application's palette (GUI thread); made at the first call.
    static PlatformLook &application();

    // Colours and mirrors `window` with the palette and the language from now on.
    void follow(QQuickWindow &window, QQmlEngine &engine);
    // Colours `window` and its popups with the palette from now on.
    void colour(QQuickWindow &window);
    // Mirrors everything `window` shows, or nothing.
    static void mirror(QQuickWindow &window, QQmlEngine &engine, bool mirrored);
    // The controls' colours in the palette's current appearance.
    static QPalette controlsPalette(const Palette &palette);
    // Gives `window` the colours of `look`, which its items and popups inherit.
    static void paint(QQuickWindow &window, const QPalette &look);

private:
    void applyColors();
    void applyDirection();

    Palette &m_palette;
    TextsBase m_texts;
};
