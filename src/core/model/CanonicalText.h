#pragma once

#include <QString>
#include <compare>

// Names and codes compare as their Unicode canonical (NFC) forms, code point by code point,
// without locale rules: "é" written precomposed or decomposed is one name, and characters above
// U+FFFF sort after U+FFFF (UTF-16 unit order would put them before U+E000).
std::strong_ordering compareCanonical(const QString &a, const QString &b);
bool equalsCanonical(const QString &a, const QString &b);

// A sort key that orders as compareCanonical does, normalized once (text already in NFC is
// shared, not copied).
class CanonicalKey
{
public:
    explicit CanonicalKey(const QString &text);

    friend std::strong_ordering operator<=>(const CanonicalKey &a, const CanonicalKey &b);
    friend bool operator==(const CanonicalKey &a, const CanonicalKey &b) { return a.m_nfc == b.m_nfc; }

private:
    QString m_nfc;
};
