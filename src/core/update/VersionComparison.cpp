/*
 * Splits dotted version strings into integer lists and compares them position by position,
 * treating missing positions as zero.
 */
#include "core/update/VersionComparison.h"

namespace VersionComparison {

QList<qint64> versionComponents(const QString &version)
{
    QList<qint64> components;
    // SkipEmptyParts turns "1..2" into the pieces "1" and "2".
    for (const QString &piece : version.split(u'.', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 number = piece.toLongLong(&ok, 10);
        // toLongLong skips surrounding blanks; a piece with blanks is not a whole number.
        if (ok && piece.trimmed().size() == piece.size())
            components.append(number);
    }
    return components;
}

bool isVersionLessThan(const QString &running, const QString &latest)
{
    const QList<qint64> mine = versionComponents(running);
    const QList<qint64> theirs = versionComponents(latest);
    // A version with no numeric piece never counts as older or newer.
    if (mine.isEmpty() || theirs.isEmpty())
        return false;
    // "1.2" against "1.2.1" compares 0 with 1 at the third position and gives true. "1.2" against
    // "1.2.0" finds no difference and gives false.
    for (qsizetype i = 0; i < qMax(mine.size(), theirs.size()); ++i) {
        const qint64 a = mine.value(i, 0);
        const qint64 b = theirs.value(i, 0);
        if (a != b)
            return a < b;
    }
    return false;
}

} // namespace VersionComparison
