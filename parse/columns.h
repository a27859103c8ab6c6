// column_unit, read_header, state_cell, row_gas: the header and the cells of a states
// file, as the command-line tool's -i and the page's upload read them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gasz/parse.h"

namespace gasz::parse {

// "T_K", "T[F]", "T": the unit written in the heading name of a column of the quantity
// whose letter is q ("" for none written), or none when name is not such a heading.
// Whether the unit is a known label is the caller's to ask.
std::optional<std::string> column_unit(std::string_view name, char q);

// The columns of a states file's header: T and P with their units (-1: the file has
// none), the amounts of components (each row then a gas of its own), and the others.
struct StatesHeader {
  int tcol = -1, pcol = -1;
  std::string tunit, punit;
  std::vector<int> component_cols, component_ids;  // a column and its screen ID
  std::vector<int> others;
};

// Why a header was refused, as the text after "FILE:LINE: ". An unknown unit is
// reported at line 1 whatever blank lines come before the header.
struct HeaderError {
  std::string message;
  bool unknown_unit = false;
};

// The header's names (unquoted, trimmed) sorted into their columns; false with the
// first refusal in the order of the columns: a unit that is no label, two columns of
// one quantity or one component, a name that is not UTF-8 text.
bool read_header(std::span<const std::string> names, StatesHeader& out, HeaderError& err);

// The offset of the first byte of s that is not part of UTF-8 text (no overlong
// forms, no surrogates, nothing beyond U+10FFFF), or npos.
std::size_t first_non_utf8(std::string_view s);

// A cell of the T or P column (unquoted, trimmed) in internal units, or none with
// `error` set: "column T_K: "x" is not a number", or "... is out of range".
std::optional<double> state_cell(std::string_view text, std::string_view column, Quantity q,
                                 const std::string& unit, std::string& error);

// A row's gas, by the rules of -g, from the cells of the header's component columns in
// their order (unquoted, trimmed); `names` are the header's. Unless `normalize`, a sum
// far from 100 (or 1) is refused with `override` named as the way past it (none: not
// named). False with the error, "column CH4: ..." where a column is to blame.
bool row_gas(std::span<const std::string_view> cells, const StatesHeader& h,
             std::span<const std::string> names, bool normalize, std::string_view override,
             GasText& out, std::string& error);

}  // namespace gasz::parse
