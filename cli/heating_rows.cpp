// run_heating_rows: gasz heating -i, the reference properties of a file of analyses.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/columns.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/gas_readers.h"
#include "cli/input.h"
#include "cli/row_writer.h"
#include "gasz/heating.h"
#include "gasz/parse.h"
#include "parse/columns.h"

namespace gasz::cli {
namespace {

// Marks an input column as the uncertainty of the component named after it: "u.methane" belongs to
// methane.
constexpr std::string_view kUncertaintyColumn = "u.";

// The file's columns: the amounts (parse's header), the uncertainties by table row, and
// the copied ones (T and P too: they say nothing to reference conditions).
struct AnalysisHeader {
  // A name's index here is its column's index in each record; the int lists below hold such
  // indices, except u_rows.
  std::vector<std::string> names;
  parse::StatesHeader cols;
  // Parallel lists: u_cols[k] is the column that holds the uncertainty of table row u_rows[k].
  std::vector<int> u_cols, u_rows;
  std::vector<int> copied;
};

AnalysisHeader read_analysis_header(const std::vector<Field>& f, const std::string& where) {
  AnalysisHeader h;
  for (const Field& x : f) h.names.push_back(std::string(trim(unquoted(x))));
  parse::HeaderError err;
  if (!parse::read_header(h.names, h.cols, err)) fail(where + err.message);
  if (h.cols.component_cols.empty())
    fail(where + "the header names no component column (as --list-components names them)");
  for (int c = 0; c < static_cast<int>(h.names.size()); ++c) {
    const std::string& n = h.names[c];
    // T and P are picked out by their own indices, ahead of the search through others.
    if (c == h.cols.tcol || c == h.cols.pcol) {
      h.copied.push_back(c);
      continue;
    }
    // A column without the prefix is copied if read_header put it among the others. If not, it is
    // a component's amount, which compute_row reads through component_cols.
    if (!n.starts_with(kUncertaintyColumn)) {
      if (std::find(h.cols.others.begin(), h.cols.others.end(), c) != h.cols.others.end())
        h.copied.push_back(c);
      continue;
    }
    const std::optional<int> row = heating::row_of(n.substr(kUncertaintyColumn.size()));
    if (!row) fail(where + "column " + n + ": no such component (see --list-components)");
    // Compared by table row and not by name, so two different names for one component clash as
    // well.
    for (std::size_t k = 0; k < h.u_rows.size(); ++k)
      if (h.u_rows[k] == *row)
        fail(where + "columns " + h.names[h.u_cols[k]] + " and " + n +
             " both give the uncertainty of " + std::string(heating::component_name(*row)));
    h.u_cols.push_back(c);
    h.u_rows.push_back(*row);
  }
  return h;
}

// A copied column named as an output column gets "in.", as in the main command.
std::string copied_name(const std::string& n, const std::vector<Prop>& props) {
  // The name is cut at its first "_" or "[", so "status_old" has the base "status" and becomes
  // "in.status_old". Without either character, cut is npos and the whole name is compared.
  const std::size_t cut = n.find_first_of("_[");
  const std::string_view base = std::string_view(n).substr(0, cut);
  const bool clash = base == "status" || std::any_of(props.begin(), props.end(), [&](Prop p) {
                       return prop_info(p).name == base;
                     });
  return clash ? "in." + n : n;
}

// The copied fields are views into the text that run_heating_rows holds, so a row must not outlive
// that text.
struct AnalysisRow {
  std::vector<Field> copied;
  std::size_t line = 0;
  heating::Outcome outcome;
  heating::Result result;
};

std::string cell(const Field& f) { return std::string(trim(unquoted(f))); }

// One record's analysis and uncertainties, computed; a bad cell is an InputError at its line.
void compute_row(const std::vector<Field>& f, const AnalysisHeader& h, const std::string& where,
                 const heating::Conditions& reference,
                 const std::optional<heating::Correlation>& corr, AnalysisRow& row) {
  // texts owns the strings that cells points into. It has to be complete before cells is built, as
  // growing it would move them.
  std::vector<std::string> texts;
  for (const int c : h.cols.component_cols) texts.push_back(cell(f[c]));
  const std::vector<std::string_view> cells(texts.begin(), texts.end());
  parse::GasText text;
  std::string why;
  if (!parse::row_gas(cells, h.cols, h.names, false, "", text, why)) fail(where + why);
  // Stays empty when the file has no u. columns, which is different from uncertainties of zero.
  std::optional<heating::Amounts> u;
  if (!h.u_cols.empty()) {
    // Starts at zero, so a component without a u. column enters with no uncertainty.
    heating::Amounts x{};
    for (std::size_t k = 0; k < h.u_cols.size(); ++k) {
      const std::string t = cell(f[h.u_cols[k]]);
      // Infinity and NaN would both pass a plain test for below 0, hence isfinite.
      const std::optional<double> v = parse::number(t);
      if (!v || !std::isfinite(*v) || *v < 0)
        fail(where + "column " + h.names[h.u_cols[k]] + ": \"" + t +
             "\" is not a number of 0 or more");
      // The uncertainty is in the same unit as the row's amounts and takes the same factor: with a
      // scale of 100, 0.001 becomes 0.1.
      x[h.u_rows[k]] = *v * text.scale;
    }
    u = x;
  }
  model::GasDescription gas;
  gas.percent = text.percent;
  gas.reference = reference;
  // A gas that cannot be computed does not throw here. Its outcome stays with the row and shows up
  // in the status column, while a bad cell above ends the whole run.
  row.outcome = model::summation(gas, u, corr, row.result);
  for (const int c : h.copied) row.copied.push_back(f[c]);
}

}  // namespace

int run_heating_rows(const Request& request, const std::vector<Prop>& props) {
  const GasInput& g = request.gas;
  if (!g.text.empty() || !g.file.empty()) fail("-i gives each row's gas: give no -g or --gas-file");
  if (!request.reference.u_gas.empty())
    fail("--u-gas: with -i, each row's uncertainties are its u.NAME columns");
  // Conditions and format are checked before the input is read, so a bad option fails without
  // waiting for stdin.
  const heating::Conditions reference = read_conditions(request.reference);
  const Format format = output_format(request.output.format, request.output.file);
  const std::string& name = request.states.input;
  const std::string file = name == "-" ? "<stdin>" : name;
  // This string must live until the table is written, because the fields in f and in rows are
  // views into it.
  const std::string text =
      name == "-" ? std::string(std::istreambuf_iterator<char>(std::cin), {}) : read_file(name);

  std::size_t pos = 0, line = 1, first = 1;
  std::vector<Field> f;
  std::string err;
  // next_record returns false both at the end of the text and on an error; an empty err means that
  // there was no record at all.
  if (!next_record(text, pos, line, first, f, err))
    fail(file + ":" + std::to_string(first) + ": " + (err.empty() ? "no header line" : err));
  const AnalysisHeader h = read_analysis_header(f, file + ":" + std::to_string(first) + ": ");
  std::optional<heating::Correlation> corr;
  if (!request.reference.correlation.empty()) {
    // A correlation only links uncertainties, so without any it would have nothing to act on.
    if (h.u_cols.empty())
      fail("--correlation: give the uncertainties too, by u.NAME columns of " + file);
    heating::Correlation m;
    if (!heating::read_correlation(read_file(request.reference.correlation), m, err))
      fail(request.reference.correlation + ": " + err);
    corr = m;
  }

  std::vector<AnalysisRow> rows;
  while (next_record(text, pos, line, first, f, err)) {
    const std::string where = file + ":" + std::to_string(first) + ": ";
    // compute_row indexes f by the header's columns without a check of its own, so the widths must
    // agree first.
    if (f.size() != h.names.size())
      fail(where + std::to_string(f.size()) + " columns where the header has " +
           std::to_string(h.names.size()));
    rows.emplace_back();
    rows.back().line = first;
    compute_row(f, h, where, reference, corr, rows.back());
  }
  // The loop ends alike on a bad record and at the end of the text; only err tells them apart.
  if (!err.empty()) fail(file + ":" + std::to_string(first) + ": " + err);

  const bool has_u = !h.u_cols.empty();
  // The order here must be that of the cells below: copied columns, then each property with its
  // uncertainty if has_u, then status.
  std::vector<Header> headers;
  for (const int c : h.copied) {
    const std::string n = copied_name(h.names[c], props);
    headers.push_back({n, n});
  }
  for (const Prop p : props) {
    const PropInfo& info = prop_info(p);
    std::string unit = "[";
    unit.append(info.unit).append("]");
    const std::string n(info.name);
    headers.push_back({n, n + unit});
    if (!has_u) continue;
    const std::string u_name = std::string(kUncertaintyPrefix) + n;
    headers.push_back({u_name, u_name + unit});
  }
  headers.push_back({"status", "status"});

  std::size_t refused = 0;
  const AnalysisRow* first_refused = nullptr;
  // refused counts each failed row, while the pointer is set only at the first. It stays valid
  // because rows no longer grows.
  for (const AnalysisRow& r : rows)
    if (!r.outcome.ok() && refused++ == 0) first_refused = &r;
  const std::string_view ok = status_text(Status::ok), no_gas = status_text(Status::no_gas);
  // Every row has been computed by now, so a bad cell late in the file fails before any output is
  // written.
  const int rc = write_table(request.output.file, format, headers, request.output.digits,
                             [&](const RowWriter& writer, Block& block) {
                               std::vector<Cell> cells;
                               for (const AnalysisRow& r : rows) {
                                 cells.clear();
                                 for (const Field& x : r.copied) cells.push_back(Cell::of(x));
                                 for (const Prop p : props) {
                                   // Dereferenced without a check, also for refused rows, so props
                                   // may hold only properties that reference_value can give.
                                   const heating::Value v = *model::reference_value(p, r.result);
                                   const bool ok_row = r.outcome.ok();
                                   // A refused row gets absent cells instead of numbers, which
                                   // keeps its width equal to the header's.
                                   cells.push_back(ok_row ? Cell::of(v.value) : Cell::absent());
                                   if (has_u)
                                     cells.push_back(ok_row ? Cell::of(v.u) : Cell::absent());
                                 }
                                 cells.push_back(Cell::of(r.outcome.ok() ? ok : no_gas));
                                 writer.row(cells, block);
                               }
                             });
  if (rc != 0) return rc;
  if (first_refused == nullptr) return 0;
  // Only the first refused row is described. With three refused, the note ends in "and 2 more rows
  // without a gas".
  std::cerr << "gasz: note: " << file << ":" << first_refused->line << ": "
            << first_refused->outcome.message
            << (refused > 1 ? " (and " + std::to_string(refused - 1) + " more rows without a gas)"
                            : "")
            << "\n";
  // The table is complete, but a script can tell from the 1 that some rows have no values.
  return 1;
}

}  // namespace gasz::cli
