/*
 * Orders texts by their NFC forms, one UTF-16 unit at a time, with units remapped so that the
 * order follows code points. Equality skips normalizing when the raw texts are already identical.
 */
#include "core/model/CanonicalText.h"

#include <algorithm>

namespace {

// Moves surrogates above U+E000..U+FFFF, so UTF-16 units order as their code points do.
char16_t inCodePointOrder(char16_t unit)
{
    // U+E000..U+FFFF become 0xD800..0xF7FF and surrogates 0xD800..0xDFFF become 0xF800..0xFFFF, so
    // a surrogate pair sorts after every BMP character.
    if (unit >= 0xE000)
        return char16_t(unit - 0x800);
    if (unit >= 0xD800)
        return char16_t(unit + 0x2000);
    return unit;
}

} // namespace

CanonicalKey::CanonicalKey(const QString &text) : m_nfc(text.normalized(QString::NormalizationForm_C)) {}

std::strong_ordering operator<=>(const CanonicalKey &a, const CanonicalKey &b)
{
    const QChar *left = a.m_nfc.constData();
    const QChar *right = b.m_nfc.constData();
    const qsizetype common = std::min(a.m_nfc.size(), b.m_nfc.size());
    const auto [l, r] = std::mismatch(left, left + common, right);
    // The first differing unit decides. When one text is a prefix of the other, the shorter one
    // sorts first.
    if (l != left + common)
        return inCodePointOrder(l->unicode()) <=> inCodePointOrder(r->unicode());
    return a.m_nfc.size() <=> b.m_nfc.size();
}

std::strong_ordering compareCanonical(const QString &a, const QString &b)
{
    return CanonicalKey(a) <=> CanonicalKey(b);
}

bool equalsCanonical(const QString &a, const QString &b)
{
    return a == b || compareCanonical(a, b) == std::strong_ordering::equal;
}
