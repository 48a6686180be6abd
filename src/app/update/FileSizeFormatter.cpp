/*
 * Formats a byte count as US-English KB or MB text for the update sheet's size line.
 */
#include "app/update/FileSizeFormatter.h"

#include <QLocale>
#include <cmath>

QString formatFileSize(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("Zero KB");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const qint64 kilobytes = std::max<qint64>(1, std::llround(double(bytes) / 1000));
    if (kilobytes < 1000)
        return english.toString(kilobytes) + QStringLiteral(" KB");
    // Tenths of a megabyte: 1500000 bytes gives round(15)/10 = 1.5, shown as "1.5 MB"; 2000000
    // gives 2, shown with no decimal.
    const double megabytes = std::round(double(bytes) / 100000) / 10;
    const bool whole = megabytes == std::floor(megabytes);
    return english.toString(megabytes, 'f', whole ? 0 : 1) + QStringLiteral(" MB");
}
