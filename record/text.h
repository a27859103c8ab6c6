// trim, ascii_lower, lower, same_letters: the blanks around a typed field and the case
// of a typed name, in ASCII alone, so that no locale changes what matches.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace gasz
