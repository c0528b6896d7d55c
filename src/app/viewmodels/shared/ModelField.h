#pragma once

#include <concepts>
#include <optional>
#include <utility>

/// How the models tell a real change from a repeated assignment, so that setters notify only on change.
namespace ModelField {

template <typename T>
bool same(const T& a, const T& b) requires std::equality_comparable<T>
{
    return a == b;
}

/// Records shown in a sheet are told apart by their identity alone.
template <typename T>
    bool same(const T& a, const T& b) requires(!std::equality_comparable<T>) && requires(const T& t)
{
    t.id == t.id;
}

{
    return a.id == b.id;
}

template <typename T>
bool same(const std::optional<T>& a,
          const std::optional<T>& b) requires(!std::equality_comparable<std::optional<T>>)
{
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a.has_value() || same(*a, *b);
}

/// Stores `value` in `field`; true when the field changed.
template <typename T>
[[nodiscard]] bool assign(T& field, T&& value)
{
    if (same(field, value)) {
        return false;
    }
    field = std::move(value);
    return true;
}

}  // namespace ModelField
