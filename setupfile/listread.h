// List-directed (free-format) reading of numbers from text, as a pure function
// of the text, so the rules can be tested without a keyboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gasz::setupfile {

// Splits a record into list-directed items: separated by blanks, tabs or one
// comma (with blanks around it).
std::vector<std::string> list_items(std::string_view record);

// One item as an integer (optional sign, digits only, within signed 32 bits)
// or a real (Fortran forms: 1, 1., .5, 1.5E3, 1.5e-3, 1.5D3, 1.5d3).
// NaN, infinities, overflow and anything else give nullopt.
std::optional<int> parse_int(std::string_view item);
std::optional<double> parse_real(std::string_view item);

// The main menu answer: the first two characters read as an integer field of
// width 2 in which blanks count for nothing (all blank gives 0).
std::optional<int> parse_i2(std::string_view answer);

}  // namespace gasz::setupfile
