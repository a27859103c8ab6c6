// column_unit: the unit in a states file's column heading.
#include "parse/columns.h"

namespace gasz::parse {

std::optional<std::string> column_unit(std::string_view name, char q) {
  if (name.empty() || name[0] != q) return std::nullopt;
  if (name.size() == 1) return std::string();
  if (name[1] == '_') return std::string(name.substr(2));
  if (name[1] == '[' && name.back() == ']') return std::string(name.substr(2, name.size() - 3));
  return std::nullopt;
}

}  // namespace gasz::parse
