// UNITSG: the units menu, the custom menu and its four sub-menus, and the
// silent setting of a predefined system.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "menus/routines.h"

namespace gasz::menus {
namespace {

struct UnitSystem {
  std::string_view P, T, D, H;
};
constexpr UnitSystem kSystems[4] = {
    {"MPa", "K", "mol/dm^3", "MJ/m^3"},
    {"MPa", "C", "kg/m^3", "MJ/m^3"},
    {"psia", "F", "lbmol/ft^3", "Btu/ft^3"},
    {"psia", "F", "lbm/ft^3", "Btu/ft^3"},
};

// The custom choices, numbered from 1.
constexpr std::array<std::string_view, 4> kTemperature = {"K", "C", "R", "F"};
constexpr std::array<std::string_view, 10> kPressure = {
    "MPa", "psia", "bar", "mmHg", "atm", "MPa gage", "psig", "bar gage", "mmHg gage", "atm gage"};
constexpr std::array<std::string_view, 5> kDensity = {"mol/dm^3", "kmol/m^3", "kg/m^3", "lbm/ft^3",
                                                      "lbmol/ft^3"};
constexpr std::array<std::string_view, 5> kHeating = {"MJ/m^3", "kJ/dm^3", "kJ/m^3", "kcal/m^3",
                                                      "Btu/ft^3"};

std::string with_degree(std::string_view before, std::string_view after) {
  return std::string(before) + console::kDegree + std::string(after);
}

// A sub-menu: its lines are already written; a valid number picks a label.
template <std::size_t N>
void choose(Session& s, Label& label, const std::array<std::string_view, N>& choices) {
  if (std::optional<int> n = s.con.read_int(); n && *n >= 1 && *n <= static_cast<int>(N)) {
    label = choices[*n - 1];
  }
}

void current_units(Session& s, const Label& label) {
  s.con.line(std::string(" The current units are ").append(label.view()));
  s.con.clear(2);
}

void temperature_menu(Session& s) {
  console::Console& c = s.con;
  c.clear(2);
  c.line("  TEMPERATURE UNITS:");
  c.line("");
  c.line("  (1)   Kelvin");
  c.line("  (2)   Celsius");
  c.line("  (3)   Rankine");
  c.line("  (4)   Fahrenheit");
  c.line("");
  current_units(s, s.setup.TUNIT);
  choose(s, s.setup.TUNIT, kTemperature);
}

void pressure_menu(Session& s) {
  console::Console& c = s.con;
  c.clear(2);
  c.line("  PRESSURE UNITS:");
  c.line("");
  c.line("  (1)   MPa        (6)    MPa, gage");
  c.line("  (2)   psia       (7)    psig, gage");
  c.line("  (3)   bar        (8)    bar, gage");
  c.line("  (4)   mmHg       (9)    mmHg, gage ");
  c.line("  (5)   atm        (10)   atm, gage");
  c.line("");
  current_units(s, s.setup.PUNIT);
  choose(s, s.setup.PUNIT, kPressure);
}

void density_menu(Session& s) {
  console::Console& c = s.con;
  c.clear(2);
  c.line("  DENSITY UNITS:");
  c.line("");
  c.line("  (1)   mol/dm^3");
  c.line("  (2)   kgmol/m^3");
  c.line("  (3)   kg/m^3");
  c.line("  (4)   lbm/ft^3");
  c.line("  (5)   lbmol/ft^3");
  c.line("");
  current_units(s, s.setup.DUNIT);
  choose(s, s.setup.DUNIT, kDensity);
}

void heating_menu(Session& s) {
  console::Console& c = s.con;
  c.clear(2);
  c.line("  HEATING VALUE UNITS:");
  c.line("");
  c.line("  (1)   MJ/m^3");
  c.line("  (2)   kJ/dm^3");
  c.line("  (3)   kJ/m^3");
  c.line("  (4)   kcal/m^3");
  c.line("  (5)   Btu/ft^3");
  current_units(s, s.setup.HUNIT);
  choose(s, s.setup.HUNIT, kHeating);
}

void custom_menu(Session& s) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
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
  if (*n == 0) return;
  st.UNITSEL = *n;
  if (st.UNITSEL >= 1 && st.UNITSEL <= 4) {
    set_system(st, st.UNITSEL);
  } else if (st.UNITSEL == 5) {
    custom_menu(s);
  }
}

}  // namespace gasz::menus
