/*
 * Helpers for inspecting a shown popup. They find the enclosing popup item by climbing parents,
 * then read its background fill through properties. They also decide which half of a frame or
 * window a text or widget sits in, and search an item tree for the item showing a given text.
 */
#include "tests/support/view/PopupLook.h"

#include <QQuickItem>
#include <QWidget>

#include "tests/support/view/TextGlyphs.h"

QQuickItem *PopupLook::popupOf(const QQuickItem *inside)
{
    // The climb starts at the parent, so a popup item passed in is not returned for itself. Null
    // input gives null.
    for (QQuickItem *item = inside ? inside->parentItem() : nullptr; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return item;
    }
    return nullptr;
}

QColor PopupLook::background(const QQuickItem *inside)
{
    const QQuickItem *popup = popupOf(inside);
    const auto *fill = popup ? popup->property("background").value<QQuickItem *>() : nullptr;
    // Also invalid when the popup has no background item.
    return fill ? fill->property("color").value<QColor>() : QColor();
}

bool PopupLook::onLeadingSide(const QQuickItem *text, const QQuickItem *frame, bool mirrored)
{
    const QRectF glyphs = glyphsIn(text, frame);
    const bool rightHalf = glyphs.center().x() > frame->width() / 2;
    // Text with no glyph width never counts as leading, whichever way the layout is mirrored.
    return glyphs.width() > 0 && rightHalf == mirrored;
}

bool PopupLook::onLeadingSide(const QWidget *widget, bool mirrored)
{
    const QWidget *window = widget->window();
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const bool rightHalf = place.center().x() > window->width() / 2;
    // Unlike the item overload, there is no width check: a widget at the exact centre counts as
    // the left half.
    return rightHalf == mirrored;
}

QQuickItem *PopupLook::textShowing(QQuickItem *root, const QString &text)
{
    if (!root)
        return nullptr;
    // Requiring contentWidth limits a match to items that lay out text, not just any item with a
    // text property.
    if (root->property("text").toString() == text && root->property("contentWidth").isValid())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = textShowing(child, text))
            return found;
    }
    return nullptr;
}
