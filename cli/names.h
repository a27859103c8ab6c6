// name_of: the word a column gives a value of an enumeration, from a table of pairs.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace gasz::cli {

// The name of e in `names`; the last name for a value the table does not hold.
template <class E, std::size_t N>
constexpr std::string_view name_of(E e, const std::pair<E, std::string_view> (&names)[N]) {
  for (const auto& [value, name] : names)
    if (value == e) return name;
  return names[N - 1].second;
}

}  // namespace gasz::cli
