#pragma once

#include <QColor>
#include <QString>

class QQuickItem;
class QWidget;

// What a test reads of a shown popup against the window's appearance and direction: the colour
// its background is filled with, and on which side its texts sit.
namespace PopupLook {
// The item of the popup that shows `inside`; null when it lies in none.
QQuickItem *popupOf(const QQuickItem *inside);
// The fill of the background of the popup that shows `inside`; invalid when it lies in none.
QColor background(const QQuickItem *inside);
// Whether the text `text` shows lies in the leading half of `frame`: the right half when mirrored.
bool onLeadingSide(const QQuickItem *text, const QQuickItem *frame, bool mirrored);
// The same for a widget inside its top-level window.
bool onLeadingSide(const QWidget *widget, bool mirrored);
// The first text item at or below `root` that shows `text`; null when there is none.
QQuickItem *textShowing(QQuickItem *root, const QString &text);
} // namespace PopupLook
