#pragma once

// Visits a variant's cases with one lambda per case.
template <class... Cases>
struct Overloaded : Cases...
{
    using Cases::operator()...;
};
// clang 14 does not deduce aggregate template arguments by itself
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;
