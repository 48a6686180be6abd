#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

// The popups of a window follow the window's palette, as its items do. Qt leaves two gaps: a
// popup keeps the palette it inherited last, as a closed one lies outside the window's items
// that a change reaches and opening it inherits nothing anew; and a popup passes a change of its
// own palette to none of the controls in it. Each popup takes the window's palette again as it
// opens, and hands each change of its palette to what it shows.
class PopupPalettes : public QObject
{
    Q_OBJECT
public:
    // Belongs to `window` and goes with it.
    explicit PopupPalettes(QQuickWindow &window);

private:
    void watchLayers();
    void layerChanged(QQuickItem &layer);
    void opened(QQuickItem &shown);

    QPointer<QQuickItem> m_root;
    QList<QPointer<QQuickItem>> m_watched;  // the root's children: the layer of popups among them
    QList<QPointer<QQuickItem>> m_shown;    // what the layer held at its last change
    QList<QPointer<QQuickItem>> m_passing;  // the popups' items that pass their palette on
};
