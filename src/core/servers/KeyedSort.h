#pragma once

#include <QList>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// A stable sort on a key worked out once per element (canonical text keys are costly to make).
template <typename T, typename KeyOf>
QList<T> stableSortedByKey(const QList<T> &items, KeyOf keyOf)
{
    using Key = std::invoke_result_t<KeyOf, const T &>;
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.emplace_back(keyOf(items.at(i)), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const auto &entry : keyed)
        sorted.append(items.at(entry.second));
    return sorted;
}
