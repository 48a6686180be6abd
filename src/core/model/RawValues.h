#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

// A text enumeration's cases with their exact raw values.
template <typename E, std::size_t N>
using RawTexts = std::array<std::pair<E, const char *>, N>;

// The case whose raw value equals `raw` exactly (case-sensitive), or none.
template <typename E, std::size_t N>
std::optional<E> caseOfRawText(const RawTexts<E, N> &table, const QString &raw)
{
    for (const auto &[value, text] : table) {
        if (raw == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
QString rawTextOf(const RawTexts<E, N> &table, E value)
{
    for (const auto &[candidate, text] : table) {
        if (candidate == value)
            return QString::fromLatin1(text);
    }
    return {};
}
