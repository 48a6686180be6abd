#include "model/CanonicalText.h"

#include <QList>
#include <algorithm>

std::strong_ordering compareCanonical(const QString &a, const QString &b)
{
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end());
}

bool equalsCanonical(const QString &a, const QString &b)
{
    return a == b || compareCanonical(a, b) == std::strong_ordering::equal;
}
