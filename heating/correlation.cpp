// read_correlation: a correlation matrix of the amounts from CSV text.
#include <cmath>
#include <string>
#include <vector>

#include "gasz/heating.h"
#include "gasz/parse.h"
#include "parse/quoted.h"
#include "record/text.h"

namespace gasz::heating {

namespace {

// Reads a symmetric correlation matrix from CSV text, with component names in the header and at
// the start of each row. Every non-blank line is split by cells, the names become table rows
// through row_of, and the coefficients collect in a separate matrix. They are copied to the
// output, which starts as the identity, only once the text is complete, so a component the text
// leaves out is uncorrelated with the others. Rows and columns may come in different orders.
std::string_view trim(std::string_view s) { return gasz::trim(s, " \t\r\n"); }

// The cells of one line: separated by commas, each trimmed, a cell in double quotes
// may hold commas and "" for a quote. False for an unterminated quote.
bool cells(std::string_view line, std::vector<std::string>& out) {
  out.clear();
  std::size_t i = 0;
  while (true) {
    std::string cell;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          // A doubled quote stands for one quote character, so "a""b" gives a"b; a single one
          // closes the cell.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += line[i++];
      }
      const std::size_t end = line.find(',', i);
      // Only blanks may stand between the closing quote and the next comma. Other text there also
      // returns false, which the caller reports as an unclosed quote.
      if (!trim(line.substr(i, end == std::string_view::npos ? end : end - i)).empty())
        return false;
      i = end;
    } else {
      const std::size_t end = line.find(',', i);
      cell = std::string(trim(line.substr(i, end == std::string_view::npos ? end : end - i)));
      i = end;
    }
    out.push_back(std::move(cell));
    // i is npos when no comma followed the cell. Otherwise it steps past the comma, so a line
    // ending in a comma yields one more, empty cell: "a," gives "a" and "".
    if (i == std::string_view::npos) return true;
    ++i;
  }
}

}  // namespace

bool read_correlation(std::string_view csv, Correlation& out, std::string& why) {
  out = {};
  for (int i = 0; i < kComponents; ++i) out[i][i] = 1;

  std::vector<int> columns;  // table row of each header cell after the first
  std::array<bool, kComponents> in_header{}, has_row{};
  std::size_t rows = 0;
  std::size_t number = 0, pos = 0;
  std::vector<std::string> line_cells;
  Correlation given{};
  while (pos <= csv.size()) {
    std::size_t end = csv.find('\n', pos);
    if (end == std::string_view::npos) end = csv.size();
    const std::string_view line = csv.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (trim(line).empty()) continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (!cells(line, line_cells)) {
      why = at + "a quoted cell is not closed";
      return false;
    }
    // An empty columns list means that the header is still to come. Its first cell is ignored, and
    // the size check below ensures that the list is no longer empty after this line.
    if (columns.empty()) {
      if (line_cells.size() < 2) {
        why = at + "the header names no component";
        return false;
      }
      for (std::size_t c = 1; c < line_cells.size(); ++c) {
        const std::optional<int> r = row_of(line_cells[c]);
        if (!r) {
          why = at + "unknown component " + parse::quoted(line_cells[c]);
          return false;
        }
        if (in_header[*r]) {
          why = at + "component " + std::string(component_name(*r)) + " is named twice";
          return false;
        }
        in_header[*r] = true;
        columns.push_back(*r);
      }
      continue;
    }
    if (line_cells.size() != columns.size() + 1) {
      why = at + "a row needs " + std::to_string(columns.size() + 1) + " cells, this one has " +
            std::to_string(line_cells.size());
      return false;
    }
    const std::optional<int> r = row_of(line_cells[0]);
    if (!r) {
      why = at + "unknown component " + parse::quoted(line_cells[0]);
      return false;
    }
    if (!in_header[*r]) {
      why = at + "component " + std::string(component_name(*r)) + " is not in the header";
      return false;
    }
    if (has_row[*r]) {
      why = at + "component " + std::string(component_name(*r)) + " has two rows";
      return false;
    }
    has_row[*r] = true;
    ++rows;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string& cell = line_cells[c + 1];
      double v = 0;
      // An empty cell counts as 0. A matrix with only one triangle filled in is therefore refused
      // by the symmetry check below, unless the coefficients it does give are 0.
      if (!cell.empty()) {
        const std::optional<double> x = parse::number(cell);
        // Written as a negated <= so that NaN is refused too.
        if (!x || !(std::fabs(*x) <= 1)) {
          why = at + parse::quoted(cell) +
                " is not a correlation coefficient (a number from -1 to 1)";
          return false;
        }
        v = *x;
      }
      given[*r][columns[c]] = v;
    }
  }
  if (columns.empty()) {
    why = "the correlation matrix is empty";
    return false;
  }
  // Each row is known to be in the header and not repeated, so equal counts prove that every
  // header component has its row.
  if (rows != columns.size()) {
    why = "the header of the correlation matrix names " + std::to_string(columns.size()) +
          " components, its rows " + std::to_string(rows);
    return false;
  }
  for (int i : columns)
    for (int k : columns) {
      const std::string pair =
          std::string(component_name(i)) + " and " + std::string(component_name(k));
      if (i == k && given[i][k] != 1) {
        why = "the correlation of " + std::string(component_name(i)) + " with itself must be 1";
        return false;
      }
      // Exact comparison is meant: both cells are parsed from text, so equal decimals give equal
      // doubles, while 0.3 against 0.30001 is refused.
      if (given[i][k] != given[k][i]) {
        why = "the correlation of " + pair + " differs from that of the reverse pair";
        return false;
      }
      out[i][k] = given[i][k];
    }
  return true;
}

}  // namespace gasz::heating
