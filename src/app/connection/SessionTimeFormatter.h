#pragma once

#include <QString>
#include <QtGlobal>

// Compact durations of whole seconds ("1d 2h 3m", "4m 5s", "0m"), the same in every language.
// Any 64-bit value is valid; nothing positive overflows and anything not positive is "0m".
QString formatSessionTime(qint64 seconds);
// The same, with the seconds kept in the day and hour forms (the longest session).
QString formatSessionTimeWithSeconds(qint64 seconds);
