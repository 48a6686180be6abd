/*
 * Works out where a text item's glyphs sit by placing a box of contentWidth according to the
 * effective horizontal alignment, then maps that box into the frame item.
 */
#include "tests/support/view/TextGlyphs.h"

#include <QQuickItem>

QRectF glyphsIn(const QQuickItem *text, const QQuickItem *frame)
{
    const qreal width = text->property("contentWidth").toReal();
    const int alignment = text->property("effectiveHorizontalAlignment").toInt();
    // Left alignment, and any other value, keeps the glyphs at the item's left edge.
    qreal left = 0;
    if (alignment == Qt::AlignRight)
        left = text->width() - width;
    else if (alignment == Qt::AlignHCenter)
        left = (text->width() - width) / 2;
    return text->mapRectToItem(frame, QRectF(left, 0, width, text->height()));
}
