// column_unit, read_header, state_cell and row_gas: a states file's header and cells.
#include "parse/columns.h"

#include <cmath>

namespace gasz::parse {

// Sorts the headings of a states file into temperature, pressure, component and other columns,
// then turns the cells below them into numbers and gases. column_unit splits a heading for
// read_header, which fills a StatesHeader; row_gas depends on that header, so read_header must
// have succeeded first. component_cols and component_ids run in parallel: entry k of both
// describes one column, and cell k passed to row_gas belongs to it. Refusals come back as message
// text.
std::optional<std::string> column_unit(std::string_view name, char q) {
  if (name.empty() || name[0] != q) return std::nullopt;
  if (name.size() == 1) return std::string();
  if (name[1] == '_') return std::string(name.substr(2));
  // Three characters go, the letter and both brackets, so "T[F]" leaves "F" and "T[]" leaves "". A
  // bare "T[" ends in '[' and fails the test, so the length cannot wrap below zero.
  if (name[1] == '[' && name.back() == ']') return std::string(name.substr(2, name.size() - 3));
  return std::nullopt;
}

// Goes from lead byte to lead byte and returns the offset of the sequence's first byte even where
// a later byte is wrong: 'a' followed by C3 28 gives 1, not 2.
std::size_t first_non_utf8(std::string_view s) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned c = b[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    // Narrowing the second byte is enough to shut out the bad code points: E0 80 would be
    // overlong, ED A0 starts a surrogate, and F4 90 lies past U+10FFFF. Later bytes need just 80
    // to BF.
    unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
      len = 2;
    else if (c == 0xE0)
      len = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC)
      len = 3;
    else if (c == 0xED)
      len = 3, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF)
      len = 3;
    else if (c == 0xF0)
      len = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3)
      len = 4;
    else if (c == 0xF4)
      len = 4, hi = 0x8F;
    else
      return i;
    if (i + 1 >= n || b[i + 1] < lo || b[i + 1] > hi) return i;
    for (std::size_t k = 2; k < len; ++k)
      if (i + k >= n || b[i + k] < 0x80 || b[i + k] > 0xBF) return i;
    i += len;
  }
  return std::string_view::npos;
}

bool read_header(std::span<const std::string> names, StatesHeader& out, HeaderError& err) {
  out = StatesHeader{};
  const auto refuse = [&](std::string message, bool unit = false) {
    err.message = std::move(message);
    err.unknown_unit = unit;
    return false;
  };
  // The unit of a T or P heading, or none; false when the heading's unit is no label.
  const auto unit_of = [&](int c, char q, Quantity quantity, std::optional<std::string>& unit) {
    unit = column_unit(names[c], q);
    if (!unit || is_unit(quantity, *unit)) return true;
    return refuse("column " + names[c] + ": unknown unit \"" + *unit +
                      "\" (accepted: " + accepted_units(quantity) + ")",
                  true);
  };
  // Two columns of one quantity leave the state ambiguous.
  const auto take = [&](int c, int& col, std::string& unit, std::string u, const char* what) {
    if (col >= 0)
      return refuse("columns " + names[col] + " and " + names[c] + " both give " + what);
    col = c;
    unit = std::move(u);
    return true;
  };
  for (int c = 0; c < static_cast<int>(names.size()); ++c) {
    std::optional<std::string> u;
    // T and P are tried before the component names. "Propane" still reaches component(), because
    // its second character is neither '_' nor '[' and column_unit returns none.
    if (!unit_of(c, 'T', Quantity::T, u)) return false;
    if (u) {
      if (!take(c, out.tcol, out.tunit, *u, "the temperature")) return false;
      continue;
    }
    if (!unit_of(c, 'P', Quantity::P, u)) return false;
    if (u) {
      if (!take(c, out.pcol, out.punit, *u, "the pressure")) return false;
      continue;
    }
    if (const std::optional<int> id = component(names[c])) {
      // Duplicates are found by ID, not by spelling, so a component's name in one column and its
      // formula in another collide.
      for (std::size_t k = 0; k < out.component_ids.size(); ++k)
        if (out.component_ids[k] == *id)
          return refuse("columns " + names[out.component_cols[k]] + " and " + names[c] +
                        " both give " + std::string(kComponents[*id].name));
      out.component_cols.push_back(c);
      out.component_ids.push_back(*id);
      continue;
    }
    const std::size_t bad = first_non_utf8(names[c]);
    if (bad != std::string::npos)
      return refuse("column " + std::to_string(c + 1) +
                    ": the name of a copied column is not UTF-8 text (byte " +
                    std::to_string(bad + 1) + ")");
    out.others.push_back(c);
  }
  return true;
}

std::optional<double> state_cell(std::string_view text, std::string_view column, Quantity q,
                                 const std::string& unit, std::string& error) {
  const std::optional<double> x = number(text);
  if (!x) {
    error = "column " + std::string(column) + ": \"" + std::string(text) + "\" is not a number";
    return std::nullopt;
  }
  // number() lets only finite values through, but the conversion can still fail or overflow, hence
  // the second test.
  const std::optional<double> si = to_internal(q, unit, *x);
  if (!si || !std::isfinite(*si)) {
    error = "column " + std::string(column) + ": \"" + std::string(text) + "\" is out of range";
    return std::nullopt;
  }
  return si;
}

bool row_gas(std::span<const std::string_view> cells, const StatesHeader& h,
             std::span<const std::string> names, bool normalize, std::string_view override,
             GasText& out, std::string& error) {
  // A component without a column stays at 0 and adds nothing to the sum.
  std::array<double, 21> amounts{};
  for (std::size_t k = 0; k < h.component_cols.size(); ++k) {
    const std::optional<double> x = number(cells[k]);
    if (!x) {
      error = "column " + names[h.component_cols[k]] + ": \"" + std::string(cells[k]) +
              "\" is not a number";
      return false;
    }
    amounts[h.component_ids[k]] = *x;
  }
  Error err;
  // For a bad amount gas() sets err.column to the ID + 1, which the loop below maps back to the
  // heading. A fault of the whole sum has column 0 and gets no prefix.
  if (!gas(amounts, out, err)) {
    std::string column;
    for (std::size_t k = 0; k < h.component_cols.size(); ++k)
      if (err.column && h.component_ids[k] + 1 == static_cast<int>(err.column))
        column = "column " + names[h.component_cols[k]] + ": ";
    error = column + err.message;
    return false;
  }
  // out.sum is the total as written, before fractions become percents, so a row of fractions is
  // judged by a sum near 1.
  if (!normalize && !plausible_sum(out.sum)) {
    error = implausible_sum(out.sum, override);
    return false;
  }
  return true;
}

}  // namespace gasz::parse
