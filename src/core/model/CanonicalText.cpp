#include "model/CanonicalText.h"

#include <algorithm>

QList<uint> canonicalKey(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).toUcs4();
}

std::strong_ordering compareCanonical(const QString &a, const QString &b)
{
    const QList<uint> left = canonicalKey(a);
    const QList<uint> right = canonicalKey(b);
    return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end());
}

bool equalsCanonical(const QString &a, const QString &b)
{
    return a == b || compareCanonical(a, b) == std::strong_ordering::equal;
}
