// column_unit: the unit a column heading of a states file gives its quantity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gasz::parse {

// "T_K", "T[F]", "T": the unit written in the heading name of a column of the quantity
// whose letter is q ("" for none written), or none when name is not such a heading.
// Whether the unit is a known label is the caller's to ask.
std::optional<std::string> column_unit(std::string_view name, char q);

}  // namespace gasz::parse
