// quoted: a text in double quotes, as the parsers' messages show what they were given.
#pragma once

#include <string>
#include <string_view>

namespace gasz::parse {

inline std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  out.append(s);
  out.push_back('"');
  return out;
}

}  // namespace gasz::parse
