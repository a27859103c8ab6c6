// component_name, row_of and by_name: the one place that ties the method's table rows to
// the names the rest of the library gives the 21 components.
#include "gasz/heating.h"
#include "gasz/parse.h"
#include "heating/tables.h"

namespace gasz::heating {

static_assert(tables::kComponents == kComponents);

namespace {

// Table row of each screen index, matched by name once: the table keeps the order of
// its source, the screens theirs.
struct RowOfScreen {
  std::array<int, kComponents> row{};
  RowOfScreen() {
    row.fill(-1);
    for (int r = 0; r < kComponents; ++r) {
      const std::optional<int> screen = parse::component(tables::kTable[r].name);
      if (screen) row[*screen] = r;
    }
  }
};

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

bool by_name(std::span<const Amount> amounts, Amounts& out, std::string& why) {
  out = {};
  std::array<bool, kComponents> seen{};
  for (const Amount& a : amounts) {
    const std::optional<int> r = row_of(a.name);
    if (!r) {
      why = "unknown component \"" + std::string(a.name) + "\"";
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

}  // namespace gasz::heating
