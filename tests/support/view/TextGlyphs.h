#pragma once

#include <QRectF>

class QQuickItem;

// Where the glyphs of the text item `text` lie in `frame`'s coordinates: along the text's width its
// alignment after mirroring decides, across it the item's height.
QRectF glyphsIn(const QQuickItem *text, const QQuickItem *frame);
