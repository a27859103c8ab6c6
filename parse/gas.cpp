// component, gas and with_component_hint: the 21 components by name and formula, gas
// descriptions, and the pointer to the list of names in a refusal.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "gasz/parse.h"
#include "parse/quoted.h"
#include "record/components.h"
#include "record/text.h"

namespace gasz::parse {

// Turns a gas description, whether text, name and value pairs or an array by ID, into 21 mole
// percents in a GasText. The text and pair forms pass each entry through add, which looks the name
// up with component and rejects repeats; the array form checks its amounts itself. All three end
// in finish, which checks the sum and turns fractions into percents. kComponents is indexed by the
// record's ID less one, and that 0-based index is what component returns and what percent uses.
const std::array<Component, 21> kComponents = [] {
  std::array<Component, 21> list;
  for (const ComponentInfo& c : kGasComponents) list[c.id - 1] = {c.lower, c.formula};
  return list;
}();

namespace {

// The command-line tool's list of names, where a refusal of a name points.
constexpr std::string_view kListHint = "(see --list-components)";

// Applied to both the typed name and the table's, so case, blanks, '_' and '-' do not count:
// "N-Hexane" and "n_hexane" both become "nhexane".
std::string folded(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '_' || c == '-') continue;
    out += ascii_lower(c);
  }
  return out;
}

std::string_view trim(std::string_view s) { return gasz::trim(s, " \t\r\n"); }

// Adds one component's value; false with the reason.
bool add(std::string_view name, double x, std::array<bool, 21>& seen, GasText& out,
         std::string& why) {
  const std::optional<int> id = component(name);
  if (!id) {
    why = "unknown component " + quoted(name) + " " + std::string(kListHint);
    return false;
  }
  // A separate flag is needed because an amount of 0 is valid: "CH4=0,CH4=95" is refused although
  // percent still holds 0.
  if (seen[*id]) {
    why = "component " + quoted(name) + " is given twice";
    return false;
  }
  if (!std::isfinite(x) || x < 0) {
    why = "the amount of " + quoted(name) + " must be a number of 0 or more";
    return false;
  }
  seen[*id] = true;
  out.percent[*id] = x;
  return true;
}

bool finish(GasText& out, Error& err) {
  double S = 0;
  for (double x : out.percent) S += x;
  // Each amount is finite by now, but their sum can still overflow to infinity, which is the "too
  // much" case.
  if (!(S > 0) || !std::isfinite(S)) {
    err = {0, "the amounts of the gas add up to " + std::string(S > 0 ? "too much" : "0")};
    return false;
  }
  out.note.clear();
  out.scale = 1;
  out.sum = S;
  // Amounts 0.95 and 0.05 add up to 1, so they become 95 and 5 with scale 100, while sum stays 1.
  // A total of 0.5 is taken as percents and only earns the note.
  if (std::fabs(S - 1) <= 1e-6) {
    for (double& x : out.percent) x = x * 100;
    S = S * 100;
    out.scale = 100;
  }
  // The note prints six decimals, so a smaller deviation would read as 100.000000. The percents
  // themselves are not rescaled to 100 here.
  if (std::fabs(S - 100) > 5e-7) {
    out.note = "the mole percents add up to " + std::to_string(S) + ", normalized to 100";
  }
  return true;
}

// Six significant digits keep the message short whatever the size of the sum: 98.7654321 gives
// "98.7654", and 1e300 stays "1e+300".
std::string format_g(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

}  // namespace

std::string implausible_sum(double sum, std::string_view override) {
  std::string why = "the amounts of the gas add up to " + format_g(sum) +
                    ", far from 100 % (or 1): a typing error?";
  if (!override.empty()) {
    why += ' ';
    why.append(override);
    why += " normalizes any sum";
  }
  return why;
}

std::optional<int> component(std::string_view name) {
  const std::string key = folded(name);
  // A name made only of blanks, '_' or '-' folds to nothing and must not reach the comparisons.
  if (key.empty()) return std::nullopt;
  for (int i = 0; i < 21; ++i) {
    const std::string n = folded(kComponents[i].name), f = folded(kComponents[i].formula);
    if (key == n || key == f) return i;
    // The normal alkanes also without their "n" ("hexane", "C6H14").
    if ((n[0] == 'n' && key == n.substr(1)) || (f[0] == 'n' && key == f.substr(1))) return i;
  }
  return std::nullopt;
}

bool gas(std::string_view text, GasText& out, Error& err) {
  out = {};
  std::array<bool, 21> seen{};
  std::size_t pos = 0;
  bool any = false;
  // With <=, a text ending in a separator gets one last empty piece, which is skipped like other
  // blank items; pos = end + 1 then passes the size and ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(",;", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = text.substr(pos, end - pos);
    if (!trim(item).empty()) {
      const std::size_t sep = item.find_first_of("=:");
      if (sep == std::string_view::npos) {
        err = {pos + 1, quoted(trim(item)) + " is not name=value"};
        return false;
      }
      const std::string_view name = trim(item.substr(0, sep));
      const std::string_view v = trim(item.substr(sep + 1));
      const std::optional<double> x = number(v);
      if (!x) {
        // The 1-based column just after the separator: in "CH4=95, N2=x" the item starts at pos 7
        // with '=' at 3 in it, so 7 + 3 + 2 = 12, the x.
        err = {pos + sep + 2, quoted(v) + " is not a number"};
        return false;
      }
      std::string why;
      if (!add(name, *x, seen, out, why)) {
        err = {pos + 1, why};
        return false;
      }
      any = true;
    }
    pos = end + 1;
  }
  if (!any) {
    err = {0, "no component given"};
    return false;
  }
  return finish(out, err);
}

// Here err.column is the 1-based number of the item, not a place in a text; 0 still means the gas
// as a whole.
bool gas(const std::vector<std::pair<std::string, double>>& items, GasText& out, Error& err) {
  out = {};
  std::array<bool, 21> seen{};
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::string why;
    if (!add(items[k].first, items[k].second, seen, out, why)) {
      err = {k + 1, why};
      return false;
    }
  }
  if (items.empty()) {
    err = {0, "no component given"};
    return false;
  }
  return finish(out, err);
}

// The index is the component, so no name lookup or repeat check is needed. An array of zeros
// passes the loop and is refused by finish.
bool gas(const std::array<double, 21>& amounts, GasText& out, Error& err) {
  out = {};
  for (int id = 0; id < 21; ++id) {
    const double x = amounts[id];
    if (!std::isfinite(x) || x < 0) {
      err = {static_cast<std::size_t>(id + 1),
             "the amount of " + quoted(kComponents[id].name) + " must be a number of 0 or more"};
      return false;
    }
    out.percent[id] = x;
  }
  return finish(out, err);
}

std::string with_component_hint(std::string message, std::string_view hint) {
  const std::size_t at = message.find(kListHint);
  if (at == std::string::npos) return message;
  if (!hint.empty()) return message.replace(at, kListHint.size(), hint);
  // The blank before the pointer goes with it.
  const std::size_t from = at > 0 && message[at - 1] == ' ' ? at - 1 : at;
  // The count runs from the blank, if there is one, to the end of the pointer, so text after it is
  // kept.
  return message.erase(from, at + kListHint.size() - from);
}

}  // namespace gasz::parse
