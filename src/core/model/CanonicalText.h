#pragma once

#include <QList>
#include <QString>
#include <compare>

// Names and codes compare as their Unicode canonical (NFC) forms, code point by code point,
// without locale rules: "é" written precomposed or decomposed is one name, and characters above
// U+FFFF sort after U+FFFF (UTF-16 unit order would put them before U+E000).
std::strong_ordering compareCanonical(const QString &a, const QString &b);
bool equalsCanonical(const QString &a, const QString &b);
// The code points of the NFC form: sort keys that order as compareCanonical does.
QList<uint> canonicalKey(const QString &text);
