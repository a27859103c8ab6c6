// component_name, row_of, by_name and read_uncertainties: the one place that ties the method's
// table rows to the names the rest of the library gives the 21 components.
#include <cmath>
#include <string>

#include "gasz/heating.h"
#include "gasz/parse.h"
#include "heating/tables.h"
#include "parse/quoted.h"
#include "record/text.h"

namespace gasz::heating {

// Turns component names into row numbers of the method's table, and named amounts or name=value
// text into arrays indexed by those rows. Names go through parse::component to a screen index and
// then through a map built once on first use. by_name and read_uncertainties clear their output
// first, fill it as they read and stop at the first bad entry, so after false the output may be
// partly filled and only the message in why counts.
static_assert(tables::kComponents == kComponents);

namespace {

// Table row of each screen index, matched by name once: the table keeps the order of
// its source, the screens theirs.
struct RowOfScreen {
  std::array<int, kComponents> row{};
  RowOfScreen() {
    // -1 marks a screen index that no table name resolves to; row_of turns it into nullopt.
    row.fill(-1);
    for (int r = 0; r < kComponents; ++r) {
      const std::optional<int> screen = parse::component(tables::kTable[r].name);
      if (screen) row[*screen] = r;
    }
  }
};

std::string_view trim(std::string_view s) { return gasz::trim(s, " \t\r\n"); }

const RowOfScreen& row_of_screen() {
  static const RowOfScreen map;
  return map;
}

}  // namespace

std::string_view component_name(int row) { return tables::kTable.at(row).name; }

std::optional<int> row_of(std::string_view name) {
  const std::optional<int> screen = parse::component(name);
  if (!screen) return std::nullopt;
  const int r = row_of_screen().row[*screen];
  if (r < 0) return std::nullopt;
  return r;
}

// Components that are not listed keep the amount 0; the values themselves are not checked here but
// in summation.
bool by_name(std::span<const Amount> amounts, Amounts& out, std::string& why) {
  out = {};
  std::array<bool, kComponents> seen{};
  for (const Amount& a : amounts) {
    const std::optional<int> r = row_of(a.name);
    if (!r) {
      why = "unknown component " + parse::quoted(a.name);
      return false;
    }
    if (seen[*r]) {
      why = "component " + std::string(component_name(*r)) + " is given twice";
      return false;
    }
    seen[*r] = true;
    out[*r] = a.amount;
  }
  return true;
}

bool read_uncertainties(std::string_view text, Amounts& out, std::string& why) {
  out = {};
  std::array<bool, kComponents> seen{};
  std::size_t pos = 0;
  // The last item sets pos to size + 1, which ends the loop. Empty items are skipped, so "N2=0.1;"
  // and even an empty text are accepted.
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(",;", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (item.empty()) continue;
    const std::size_t sep = item.find_first_of("=:");
    if (sep == std::string_view::npos) {
      why = parse::quoted(item) + " is not name=value";
      return false;
    }
    const std::string_view name = trim(item.substr(0, sep)), value = trim(item.substr(sep + 1));
    const std::optional<int> r = row_of(name);
    if (!r) {
      why = "unknown component " + parse::quoted(name);
      return false;
    }
    if (seen[*r]) {
      why = "the uncertainty of " + std::string(component_name(*r)) + " is given twice";
      return false;
    }
    const std::optional<double> u = parse::number(value);
    // NaN needs the isfinite test, because NaN < 0 is false.
    if (!u || !std::isfinite(*u) || *u < 0) {
      why = "the uncertainty of " + std::string(component_name(*r)) +
            " must be a number of 0 or more, not " + parse::quoted(value);
      return false;
    }
    seen[*r] = true;
    out[*r] = *u;
  }
  return true;
}

}  // namespace gasz::heating
