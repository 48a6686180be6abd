#pragma once

#include <QDateTime>
#include <QString>

// Local time of day as H:MM:SS.mmm (hour not padded), for example 9:05:07.042.
QString formattedCurrentTimeString(const QDateTime &date);

// Whole seconds (truncated toward zero) as HH:MM:SS; hours do not wrap at 24.
// Intervals that are not finite or do not fit 64 bits give 00:00:00.
QString formatDuration(double seconds);
