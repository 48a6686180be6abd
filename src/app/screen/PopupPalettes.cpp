#include "app/screen/PopupPalettes.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Drops what `object` inherited and takes its parent's palette as it is now. None of the client's
// popups sets colours of its own, which this would drop too.
void inheritAgain(QObject &object)
{
    QQmlProperty palette(&object, QStringLiteral("palette"));
    palette.read();  // made at its first read: only one that exists can be reset
    palette.reset();
}
} // namespace

PopupPalettes::PopupPalettes(QQuickWindow &window)
    : QObject(&window)
    , m_root(window.contentItem())
{
    connect(m_root, &QQuickItem::childrenChanged, this, &PopupPalettes::watchLayers);
    watchLayers();
}

void PopupPalettes::watchLayers()
{
    // the layer of popups joins the root while it is being made, before it knows its kind: each
    // child of the root is watched, and the layer told by its kind once popups join it
    m_watched.removeAll(nullptr);
    for (QQuickItem *child : m_root->childItems()) {
        if (m_watched.contains(child))
            continue;
        m_watched.append(child);
        connect(child, &QQuickItem::childrenChanged, this, [this, child] {
            if (child->inherits("QQuickOverlay"))
                layerChanged(*child);
        });
    }
}

void PopupPalettes::layerChanged(QQuickItem &layer)
{
    // an opening popup's item joins the layer before its first frame; the items leaving it, as
    // popups close or the window goes, are left alone
    QList<QPointer<QQuickItem>> shown;
    for (QQuickItem *item : layer.childItems()) {
        if (!m_shown.contains(item))
            opened(*item);
        shown.append(item);
    }
    m_shown = std::move(shown);
}

void PopupPalettes::opened(QQuickItem &shown)
{
    QObject *popup = shown.parent();  // the popup an item of the layer shows
    if (!shown.inherits("QQuickPopupItem") || !popup)
        return;  // the dimmer behind a modal popup
    m_passing.removeAll(nullptr);  // the items of popups since gone
    if (!m_passing.contains(&shown)) {
        m_passing.append(&shown);
        // the popup's item tells of each change of the popup's palette
        connect(&shown, &QQuickItem::paletteChanged, this, [&shown] {
            for (QQuickItem *part : shown.childItems())
                inheritAgain(*part);
        });
    }
    inheritAgain(*popup);
}
