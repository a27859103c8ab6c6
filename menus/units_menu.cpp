// UNITSG: the units menu, the custom menu and its four sub-menus, and the
// silent setting of a predefined system.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "menus/routines.h"

namespace gasz::menus {
namespace {

// Sets the four unit labels in the session's setup, which conversions elsewhere take as their
// source or target unit. UNITSG acts on UNITSEL: 1 to 4 copy a row of the table through set_system
// without any screen, 0 shows the units menu, and other values leave the labels alone. Choice 5 in
// that menu opens custom_menu, which loops over the four sub-menus, each replacing one label
// through sub_menu. Typed numbers become table indexes by subtracting 1, so the order of every
// table must match its menu text.
struct UnitSystem {
  std::string_view P, T, D, H;
};
// Row order is the numbering of UNITSEL and of the units menu: 3 reads index 2 and gives psia, F,
// lbmol/ft^3 and Btu/ft^3. Moving a row would change what a stored UNITSEL means.
constexpr UnitSystem kSystems[4] = {
    {"MPa", "K", "mol/dm^3", "MJ/m^3"},
    {"MPa", "C", "kg/m^3", "MJ/m^3"},
    {"psia", "F", "lbmol/ft^3", "Btu/ft^3"},
    {"psia", "F", "lbm/ft^3", "Btu/ft^3"},
};

// The custom choices, numbered from 1.
constexpr std::array<std::string_view, 4> kTemperature = {"K", "C", "R", "F"};
// The gage spellings must stay equal to those absolute_counterpart compares in the sweeps. A label
// it does not recognize is returned as it is, and a pressure step would then be converted as if it
// were a gage level.
constexpr std::array<std::string_view, 10> kPressure = {
    "MPa", "psia", "bar", "mmHg", "atm", "MPa gage", "psig", "bar gage", "mmHg gage", "atm gage"};
constexpr std::array<std::string_view, 5> kDensity = {"mol/dm^3", "kmol/m^3", "kg/m^3", "lbm/ft^3",
                                                      "lbmol/ft^3"};
constexpr std::array<std::string_view, 5> kHeating = {"MJ/m^3", "kJ/dm^3", "kJ/m^3", "kcal/m^3",
                                                      "Btu/ft^3"};

std::string with_degree(std::string_view before, std::string_view after) {
  return std::string(before) + console::kDegree + std::string(after);
}

// A sub-menu: its title and choices, the current label, then a valid number
// picks a new one. Only the heating value's has no empty line before the
// current label.
template <std::size_t N>
void sub_menu(Session& s, std::string_view title, std::initializer_list<std::string_view> lines,
              bool blank_before_current, Label& label,
              const std::array<std::string_view, N>& choices) {
  console::Console& c = s.con;
  c.clear(2);
  c.line(title);
  c.line("");
  for (std::string_view l : lines) c.line(l);
  if (blank_before_current) c.line("");
  c.line(std::string(" The current units are ").append(label.view()));
  c.clear(2);
  // There is one attempt only: unreadable input or a number outside 1 to N leaves the label as it
  // was and returns to the custom menu. N comes from the table itself, so with four temperatures 4
  // picks index 3, "F", and 5 picks nothing.
  if (std::optional<int> n = c.read_int(); n && *n >= 1 && *n <= static_cast<int>(N)) {
    label = choices[*n - 1];
  }
}

void temperature_menu(Session& s) {
  sub_menu(s, "  TEMPERATURE UNITS:",
           {"  (1)   Kelvin", "  (2)   Celsius", "  (3)   Rankine", "  (4)   Fahrenheit"}, true,
           s.setup.TUNIT, kTemperature);
}

// The numbers run down the columns, not across the rows, and kPressure follows them: 2 is psia,
// and 7, on the same row, is psig.
void pressure_menu(Session& s) {
  sub_menu(s, "  PRESSURE UNITS:",
           {"  (1)   MPa        (6)    MPa, gage", "  (2)   psia       (7)    psig, gage",
            "  (3)   bar        (8)    bar, gage", "  (4)   mmHg       (9)    mmHg, gage ",
            "  (5)   atm        (10)   atm, gage"},
           true, s.setup.PUNIT, kPressure);
}

// Choice 2 reads kgmol/m^3 on the screen, but the label stored is the table's kmol/m^3.
void density_menu(Session& s) {
  sub_menu(s, "  DENSITY UNITS:",
           {"  (1)   mol/dm^3", "  (2)   kgmol/m^3", "  (3)   kg/m^3", "  (4)   lbm/ft^3",
            "  (5)   lbmol/ft^3"},
           true, s.setup.DUNIT, kDensity);
}

void heating_menu(Session& s) {
  sub_menu(s, "  HEATING VALUE UNITS:",
           {"  (1)   MJ/m^3", "  (2)   kJ/dm^3", "  (3)   kJ/m^3", "  (4)   kcal/m^3",
            "  (5)   Btu/ft^3"},
           false, s.setup.HUNIT, kHeating);
}

void custom_menu(Session& s) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
  // Each pass reads the labels again, so a change shows as soon as its sub-menu returns. Only 0
  // leaves the loop; unreadable input and other numbers just redraw the menu. Changes are already
  // in the setup by then, so leaving does not undo them.
  for (;;) {
    c.clear(25);
    c.line("  CUSTOM MENU:");
    c.line("");
    c.line(std::string("  (1)  Temperature   ")
               .append(st.TUNIT.view())
               .append(" (K, " + console::kDegree + "C, R, " + console::kDegree + "F)"));
    c.line(std::string("  (2)  Pressure      ")
               .append(st.PUNIT.view())
               .append(" (MPa, psia, bar, mmHg, atm, gage)"));
    c.line(std::string("  (3)  Density       ")
               .append(st.DUNIT.view())
               .append(" (mol/dm^3, kg/m^3, lbm/ft^3, lbmol/ft^3)"));
    c.line(std::string("  (4)  Heating Value ")
               .append(st.HUNIT.view())
               .append(" (MJ/m^3, kJ/dm^3, kcal/m^3, Btu/ft^3)"));
    c.line("  (0)  Return to main menu");
    c.line("");
    const std::optional<int> n = c.read_int();
    if (!n) continue;
    switch (*n) {
      case 0:
        return;
      case 1:
        temperature_menu(s);
        break;
      case 2:
        pressure_menu(s);
        break;
      case 3:
        density_menu(s);
        break;
      case 4:
        heating_menu(s);
        break;
      default:
        break;
    }
  }
}

// n must be 1 to 4, since the index is not checked here; both calls in UNITSG test it first. All
// four labels are replaced together, including any custom ones.
void set_system(SETUPREC& st, int n) {
  const UnitSystem& u = kSystems[n - 1];
  st.PUNIT = u.P;
  st.TUNIT = u.T;
  st.DUNIT = u.D;
  st.HUNIT = u.H;
}

}  // namespace

void UNITSG(Session& s) {
  SETUPREC& st = s.setup;
  if (st.UNITSEL >= 1 && st.UNITSEL <= 4) {
    set_system(st, st.UNITSEL);
    return;
  }
  if (st.UNITSEL != 0) return;  // 5 keeps the custom labels; anything else selects nothing

  console::Console& c = s.con;
  std::optional<int> n;
  // Only unreadable input repeats the menu; any number ends the loop.
  while (!n) {
    c.clear(24);
    c.line("  UNITS MENU:");
    c.line("");
    c.line("  (1)  SI (molar)           (MPa, mol/dm^3, K, MJ/m^3)");
    c.line(with_degree("  (2)  SI (mass)            (MPa, kg/m^3, ", "C, MJ/m^3)"));
    c.line(with_degree("  (3)  Engineering (molar)  (psia, lbmol/ft^3, ", "F, Btu/ft^3)"));
    c.line(with_degree("  (4)  Engineering (mass)   (psia, lbm/ft^3, ", "F, Btu/ft^3)"));
    c.line("  (5)  Custom               (Choose your own units)");
    c.line("  (0)  Return to the main menu");
    c.clear(2);
    n = c.read_int();
  }
  // Returning before the assignment keeps UNITSEL at 0, so the next call shows the menu again.
  if (*n == 0) return;
  st.UNITSEL = *n;
  if (st.UNITSEL >= 1 && st.UNITSEL <= 4) {
    set_system(st, st.UNITSEL);
  } else if (st.UNITSEL == 5) {
    // The custom menu starts from the labels already set, and UNITSEL stays 5 afterwards, so a
    // later call keeps the choices made here.
    custom_menu(s);
  }
}

}  // namespace gasz::menus
