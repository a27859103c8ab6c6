// trim, ascii_lower, lower, same_letters, name_of: the blanks around a typed field and the
// case of a typed name, in ASCII alone, so that no locale changes what matches; the word
// of an enumeration's value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace gasz {

// s without the leading characters that are in front and the trailing ones in back.
constexpr std::string_view trim(std::string_view s, std::string_view front, std::string_view back) {
  while (!s.empty() && front.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
  while (!s.empty() && back.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

constexpr std::string_view trim(std::string_view s, std::string_view blank) {
  return trim(s, blank, blank);
}

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

// a and b the same but for the case of their letters.
constexpr bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

// The name of e in `names`; the last name for a value the table does not hold.
template <class E, std::size_t N>
constexpr std::string_view name_of(E e, const std::pair<E, std::string_view> (&names)[N]) {
  for (const auto& [value, name] : names)
    if (value == e) return name;
  return names[N - 1].second;
}

}  // namespace gasz
