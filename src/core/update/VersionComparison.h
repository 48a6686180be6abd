#pragma once

#include <QList>
#include <QString>

// Dotted version texts compared number by number: "1.10" is newer than "1.2".
namespace VersionComparison {
// The numeric pieces between dots; empty pieces and pieces that are not whole integers are
// dropped (so "1.2.3-beta" gives 1 and 2).
QList<qint64> versionComponents(const QString &version);
// Missing positions count 0; false when either text has no numeric piece.
bool isVersionLessThan(const QString &running, const QString &latest);
} // namespace VersionComparison
