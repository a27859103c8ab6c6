// read_states_file: the command-line tool's states CSV for the page.
#include "web/states_file.h"

#include <cmath>
#include <optional>

#include "cli/csv.h"
#include "gasz/parse.h"
#include "parse/columns.h"
#include "record/text.h"

namespace gasz::web {

namespace {

std::string_view trim(std::string_view s) { return gasz::trim(s, " \t", " \t\r"); }

// The unit of a column named q, none when the name is not one; unknown set when the
// name is one but its unit is not a label.
std::optional<std::string> column_unit(std::string_view name, char q, parse::Quantity quantity,
                                       bool& unknown) {
  std::optional<std::string> unit = parse::column_unit(name, q);
  if (unit) unknown = !parse::is_unit(quantity, *unit);
  return unit;
}

StatesFile refused(std::size_t line, std::string why) {
  StatesFile out;
  out.line = line;
  out.error = (line ? "line " + std::to_string(line) + ": " : std::string()) + why;
  return out;
}

}  // namespace

StatesFile read_states_file(std::string_view text) {
  std::size_t pos = 0, line = 1, first = 1;
  std::vector<cli::Field> f;
  std::string err;
  if (!cli::next_record(text, pos, line, first, f, err))
    return err.empty() ? refused(0, "no header line") : refused(first, err);
  std::vector<std::string> header;
  for (const cli::Field& x : f) header.push_back(std::string(trim(cli::unquoted(x))));
  int tcol = -1, pcol = -1;
  std::string tunit, punit;
  for (int c = 0; c < static_cast<int>(header.size()); ++c) {
    bool unknown = false;
    if (auto u = column_unit(header[c], 'T', parse::Quantity::T, unknown); u && tcol < 0) {
      if (unknown) return refused(first, "column " + header[c] + ": unknown unit \"" + *u + "\"");
      tcol = c;
      tunit = *u;
    } else if (auto u2 = column_unit(header[c], 'P', parse::Quantity::P, unknown); u2 && pcol < 0) {
      if (unknown) return refused(first, "column " + header[c] + ": unknown unit \"" + *u2 + "\"");
      pcol = c;
      punit = *u2;
    }
  }
  if (tcol < 0 || pcol < 0)
    return refused(first, std::string("the header names no ") +
                              (tcol < 0 ? "temperature" : "pressure") +
                              " column (e.g. T_K,P_MPa or T[F],P[psig])");
  StatesFile out;
  out.T_column = header[tcol];
  out.P_column = header[pcol];
  // The value of field c in internal units, or none with why set.
  std::string why;
  auto get = [&](int c, parse::Quantity q, const std::string& unit) -> std::optional<double> {
    const std::string s = cli::unquoted(f[c]);
    const std::string_view v = trim(s);
    const std::optional<double> x = parse::number(v);
    if (!x) {
      why = "column " + header[c] + ": \"" + std::string(v) + "\" is not a number";
      return std::nullopt;
    }
    const std::optional<double> si = parse::to_internal(q, unit, *x);
    if (!si || !std::isfinite(*si)) {
      why = "column " + header[c] + ": \"" + std::string(v) + "\" is out of range";
      return std::nullopt;
    }
    return si;
  };
  while (cli::next_record(text, pos, line, first, f, err)) {
    if (f.size() != header.size())
      return refused(first, std::to_string(f.size()) + " columns where the header has " +
                                std::to_string(header.size()));
    const std::optional<double> T = get(tcol, parse::Quantity::T, tunit);
    const std::optional<double> P = T ? get(pcol, parse::Quantity::P, punit) : std::nullopt;
    if (!P) return refused(first, why);
    out.states.push_back({*T, *P});
  }
  if (!err.empty()) return refused(first, err);
  out.ok = true;
  return out;
}

}  // namespace gasz::web
