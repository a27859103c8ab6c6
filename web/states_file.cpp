// read_states_file: the command-line tool's states CSV for the page.
#include "web/states_file.h"

#include <optional>

#include "cli/csv.h"
#include "gasz/parse.h"
#include "parse/columns.h"
#include "record/text.h"

namespace gasz::web {

namespace {

std::string_view trim(std::string_view s) { return gasz::trim(s, " \t", " \t\r"); }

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
  // False means either the end of the text or a malformed record, and only err tells them apart.
  if (!cli::next_record(text, pos, line, first, f, err))
    return err.empty() ? refused(0, "no header line") : refused(first, err);
  std::vector<std::string> names;
  for (const cli::Field& x : f) names.push_back(std::string(trim(cli::unquoted(x))));
  parse::StatesHeader h;
  parse::HeaderError herr;
  if (!parse::read_header(names, h, herr))
    return refused(herr.unknown_unit ? 1 : first, herr.message);
  // A negative index marks a column the header lacks, so this must come before names is indexed by
  // it.
  if (h.tcol < 0 || h.pcol < 0)
    return refused(first, std::string("the header names no ") +
                              (h.tcol < 0 ? "temperature" : "pressure") +
                              " column (e.g. T_K,P_MPa or T[F],P[psig])");
  StatesFile out;
  out.T_column = names[h.tcol];
  out.P_column = names[h.pcol];
  out.gas_per_row = !h.component_cols.empty();
  for (const int c : h.component_cols) out.component_columns.push_back(names[c]);
  std::string why;
  std::vector<std::string> texts(h.component_cols.size());
  std::vector<std::string_view> cells(h.component_cols.size());
  // The returned view points into `into`, so each component column has its own string in texts:
  // row_gas reads all the cells at once.
  auto cell = [&](int c, std::string& into) {
    into = cli::unquoted(f[c]);
    return trim(into);
  };
  std::string Ttext, Ptext;
  while (cli::next_record(text, pos, line, first, f, err)) {
    // The header's column indexes are used on f unchecked below, so a short row must stop here.
    if (f.size() != names.size())
      return refused(first, std::to_string(f.size()) + " columns where the header has " +
                                std::to_string(names.size()));
    const std::optional<double> T =
        parse::state_cell(cell(h.tcol, Ttext), names[h.tcol], parse::Quantity::T, h.tunit, why);
    // P is parsed only once T has succeeded, so the one test of P covers both and why keeps the
    // reason of the first failure.
    const std::optional<double> P =
        T ? parse::state_cell(cell(h.pcol, Ptext), names[h.pcol], parse::Quantity::P, h.punit, why)
          : std::nullopt;
    if (!P) return refused(first, why);
    if (out.gas_per_row) {
      for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = cell(h.component_cols[k], texts[k]);
      // The page has no way to normalize a sum far from 100 %: such a row is a typing error.
      parse::GasText g;
      if (!parse::row_gas(cells, h, names, false, "", g, why)) return refused(first, why);
      out.normalized += !g.note.empty();
      out.gases.push_back(g.percent);
    }
    // With a gas per row, gases[i] belongs to states[i]; otherwise gases stays empty.
    out.states.push_back({*T, *P});
  }
  // A malformed record also ends the loop, and without this test the file would pass as a shorter
  // one. A header with no rows is ok with no states.
  if (!err.empty()) return refused(first, err);
  out.ok = true;
  return out;
}

}  // namespace gasz::web
