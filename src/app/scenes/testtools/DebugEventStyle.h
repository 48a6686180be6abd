#pragma once

#include <QColor>
#include <QString>

#include "core/diagnostics/DebugEvent.h"

// How the diagnostic panel shows an event: its pictogram, its row colour and its time texts.
namespace DebugEventStyle {

// The panel's own named colours; it is always dark, so their palette entries are the same in both
// appearances.
enum class PanelColor { blue, orange, purple, yellow, green, red, indigo, cyan, mint, teal, gray };

QColor color(PanelColor name);
// The row background: one of the panel colours, faded to the type's opacity.
QColor backgroundColorForEventType(DebugEvent::EventType type);
// One emoji; several types share one.
QString iconForEventType(DebugEvent::EventType type);
// Below one second (compared before scaling) whole milliseconds ("250ms"), else seconds with
// two decimals ("1.00s").
QString formatRelativeTime(double seconds);
// The event's wall-clock time in local time, "HH:mm:ss.zzz".
QString wallClockTime(double timestamp);

} // namespace DebugEventStyle
