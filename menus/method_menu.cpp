// METHOD: the choice of equation of state, the gross characterization menu, the
// reference conditions and the gross inputs.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "gross/gross.h"
#include "gross/ranges.h"
#include "menus/routines.h"
#include "setupfile/edit.h"

namespace gasz::menus {
namespace {

constexpr const char* kOutOfRange = "  That number is out of range.";

// The reference conditions as the user sees them: THVU and TDRU in TUNIT,
// PREFU in PUNIT.
struct ShownReference {
  double THVU = 0, TDRU = 0, PREFU = 0;
};

// Where a gross input or a visit of the gross menu leads next.
enum class Next { MainMenu, GrossMenu, EquationMenu };

std::string first_char(const Label& label) { return std::string(1, label.view()[0]); }

void gross_menu(Session& s, const ShownReference& ref) {
  console::Console& c = s.con;
  const SETUPREC& st = s.setup;
  c.clear(20);
  c.line("  GROSS CHARACTERIZATION MENU");
  c.line("");
  c.line("         0 - Return to main menu");
  c.line("  Method 1 - Input volumetric heating value (Hv),");
  c.line("             relative density (specific gravity),");
  c.line("             and the mole percent of CO2.");
  c.line("  Method 2 - Input relative density (specific gravity)");
  c.line("             and the mole percent of N2 and CO2.");
  c.line("         3 - Change Reference conditions");
  c.line("             (for more information, see Appendix C.2 in XGM Report No. 8)");
  c.line("             Current:  T(combustion) =" + setupfile::edit_f(ref.THVU, 10, 4) + " " +
         first_char(st.TUNIT));
  c.line("                       T(flow)       =" + setupfile::edit_f(ref.TDRU, 10, 4) + " " +
         first_char(st.TUNIT));
  c.line("                       P(flow)       =" + setupfile::edit_f(ref.PREFU, 12, 6) + " " +
         st.PUNIT.str());
  c.line("");
  c.line("  Select method number ===>  ");
}

// One reference value: the prompt, then the typed value, and that value
// converted to the internal unit. nullopt when it cannot be read, and when its
// internal value is 0 or below: a temperature of 0 K or below, or a pressure of
// 0 MPa or below, makes the heating-value range and the characterization
// meaningless (both divide by them), so it is refused before anything is stored.
struct ReferenceValue {
  double shown, internal;
};
std::optional<ReferenceValue> ask_reference(Session& s, std::string_view prompt,
                                            const char* quantity, const Label& unit,
                                            const char* internal_unit, const char* refusal) {
  s.con.clear(3);
  s.con.line(std::string(prompt) + unit.str());
  s.con.line("");
  const std::optional<double> typed = s.con.read_real();
  if (!typed) return std::nullopt;
  const double internal = s.units(*typed, quantity, unit.view(), internal_unit);
  if (!(internal > 0)) {  // a NaN is refused too
    s.con.pause(refusal);
    return std::nullopt;
  }
  return ReferenceValue{*typed, internal};
}

void change_reference(Session& s, ShownReference& ref) {
  SETUPREC& st = s.setup;
  constexpr const char* kBelowZero = "  The reference temperature must be above absolute zero.";
  const std::optional<ReferenceValue> thv =
      ask_reference(s, " Enter reference temperature for the combustion basis in ", "T", st.TUNIT,
                    "K", kBelowZero);
  if (!thv) return;
  const std::optional<ReferenceValue> tdr = ask_reference(
      s, " Enter reference temperature for the flow basis in ", "T", st.TUNIT, "K", kBelowZero);
  if (!tdr) return;
  const std::optional<ReferenceValue> pref =
      ask_reference(s, " Enter reference pressure for the flow basis in ", "P", st.PUNIT, "MPa",
                    "  The reference pressure must be above zero (absolute).");
  if (!pref) return;

  ref = {thv->shown, tdr->shown, pref->shown};
  st.TREFHV = thv->internal;
  st.TREFDR = tdr->internal;
  st.PREF = pref->internal;
  if (st.GROSSMTH == 0) return;

  // The gas already described is characterized anew for the new conditions.
  int IERR = 0;
  SETUP(s, st.GROSSMTH, IERR);
  if (IERR != 0) setup_failed(s, IERR);
}

// The accepted heating values, in HUNIT, on the reference conditions of the gas.
void heating_value_range(Session& s, double& HVLOU, double& HVHIU) {
  const SETUPREC& st = s.setup;
  const gross::InputRange hv = gross::heating_value_range(st.TREFHV, st.TREFDR, st.PREF);
  HVLOU = s.units(hv.lo, "H", "MJ/m^3", st.HUNIT.view());
  HVHIU = s.units(hv.hi, "H", "MJ/m^3", st.HUNIT.view());
}

// A mole percent asked until it lies in limit as a fraction; the typed
// value stays in the field while it is out of range. False: unreadable.
bool ask_percent(Session& s, const char* prompt, const char* range, gross::InputRange limit,
                 double& field) {
  console::Console& c = s.con;
  for (;;) {
    c.clear(3);
    c.line(prompt);
    c.line(range);
    c.clear(2);
    const std::optional<double> pct = c.read_real();
    if (!pct) return false;
    field = *pct / 100;
    if (limit.holds(field)) return true;
    c.line(kOutOfRange);
  }
}

bool ask_relative_density(Session& s, const ShownReference& ref) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
  for (;;) {
    c.clear(3);
    c.line(" Enter the relative density (specific gravity) @ " + setupfile::edit_f(ref.TDRU, 6, 2) +
           " " + first_char(st.TUNIT) + ":");
    c.line("   (Range:  0.554 to 0.87)");
    c.clear(2);
    const std::optional<double> g = c.read_real();
    if (!g) return false;
    st.RELDEN = *g;
    if (gross::kRelativeDensity.holds(st.RELDEN)) return true;
    c.line(kOutOfRange);
  }
}

bool ask_heating_value(Session& s, const ShownReference& ref) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
  double HVLOU = 0, HVHIU = 0;
  heating_value_range(s, HVLOU, HVHIU);
  for (;;) {
    c.clear(3);
    c.line(" Enter the volumetric (gross) heating value in " + st.HUNIT.str() + " @ " +
           setupfile::edit_f(ref.THVU, 6, 2) + "/" + setupfile::edit_f(ref.TDRU, 6, 2) + ":");
    c.line("   (Range: " + setupfile::edit_f(HVLOU, 8, 2) + " to " +
           setupfile::edit_f(HVHIU, 8, 2) + " " + st.HUNIT.str() + ")");
    c.line("");
    const std::optional<double> hv = c.read_real();
    if (!hv) return false;
    if (*hv > HVHIU * gross::kHeatingValueSlack || *hv < HVLOU / gross::kHeatingValueSlack) {
      c.line(kOutOfRange);
      continue;
    }
    st.HVGROSS = s.units(*hv, "H", st.HUNIT.view(), "MJ/m^3");
    return true;
  }
}

// Carbon monoxide: with hydrogen present a value proportional to it is offered
// first; an unreadable entry at the prompt offers it again.
void ask_carbon_monoxide(Session& s) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
  st.XGROSS[4] = 0;
  for (;;) {
    if (st.XGROSS[3] != 0) {
      st.XGROSS[4] = 0.0964 * st.XGROSS[3];
      c.clear(3);
      c.line(" The mole percent of carbon monoxide is:" +
             setupfile::edit_f(st.XGROSS[4] * 100, 9, 6));
      c.line("   Do you wish to use this value(Y/N)?  ");
      const std::string answer = c.read_line(1);
      if (answer != "N" && answer != "n") return;
    }
    if (ask_percent(s, " Enter the mole percent of carbon monoxide:", "   (Range:  0 to 3%)",
                    gross::kCarbonMonoxide, st.XGROSS[4])) {
      return;
    }
  }
}

Next gross_input(Session& s, int method, const ShownReference& ref) {
  SETUPREC& st = s.setup;
  auto cancel = [&] {
    st.GROSSMTH = 0;
    st.METHSEL = 0;
    return Next::EquationMenu;
  };

  st.GROSSMTH = method;
  st.RELDEN = 0;
  if (!ask_relative_density(s, ref)) return cancel();
  st.HVGROSS = 0;
  if (method == 1) {
    if (!ask_heating_value(s, ref)) return cancel();
    st.XGROSS[1] = 0;  // the characterization works it out
  } else if (!ask_percent(s, " Enter the mole percent of nitrogen:", "   (Range:  0 to 50%)",
                          gross::kNitrogen, st.XGROSS[1])) {
    return cancel();
  }
  if (!ask_percent(s, " Enter the mole percent of carbon dioxide:", "   (Range:  0 to 30%)",
                   gross::kCarbonDioxide, st.XGROSS[2])) {
    return cancel();
  }
  st.XGROSS[3] = 0;
  if (!ask_percent(s, " Enter the mole percent of hydrogen:", "   (Range:  0 to 10%)",
                   gross::kHydrogen, st.XGROSS[3])) {
    return cancel();
  }
  ask_carbon_monoxide(s);

  // A failed set-up earlier in this visit left no method selected; what the
  // user has typed now must still take effect.
  st.METHSEL = 2;
  int IERR = 0;
  SETUP(s, method, IERR);
  if (IERR == 0) return Next::MainMenu;
  setup_failed(s, IERR);
  return Next::GrossMenu;
}

// The gross characterization menu until the user leaves it. EquationMenu when
// a gross input was cancelled.
Next gross_branch(Session& s) {
  SETUPREC& st = s.setup;
  if (st.TREFHV == 0 && st.TREFDR == 0) {
    st.TREFHV = gross::kDefaultReference.TREFHV;
    st.TREFDR = gross::kDefaultReference.TREFDR;
    st.PREF = gross::kDefaultReference.PREF;
  }
  ShownReference ref;
  ref.THVU = s.units(st.TREFHV, "T", "K", st.TUNIT.view());
  ref.TDRU = s.units(st.TREFDR, "T", "K", st.TUNIT.view());
  ref.PREFU = s.units(st.PREF, "P", "MPa", st.PUNIT.view());

  for (;;) {
    gross_menu(s, ref);
    const std::optional<int> n = s.con.read_int();
    if (!n || *n == 0) {
      if (st.GROSSMTH == 0) st.METHSEL = 0;
      return Next::MainMenu;
    }
    if (*n == 3) {
      change_reference(s, ref);
    } else if (*n == 1 || *n == 2) {
      const Next next = gross_input(s, *n, ref);
      if (next != Next::GrossMenu) return next;
    }
  }
}

}  // namespace

void METHOD(Session& s) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
  for (;;) {
    c.clear(20);
    c.line("  SELECT EQUATION OF STATE TO COMPUTE Z, d, OR Fpv");
    c.line("");
    c.line("  (1)  DETAILED CHARACTERIZATION METHOD");
    c.line("  (2)  GROSS CHARACTERIZATION METHOD");
    c.line("  (0)  Return to main menu");
    c.clear(2);
    const std::optional<int> n = c.read_int();
    if (n == 1) {
      st.METHSEL = 1;
      st.GROSSMTH = 0;
      composition_entry(s);
      return;
    }
    if (n != 2) return;  // the method chosen before stays selected
    st.METHSEL = 2;
    if (gross_branch(s) != Next::EquationMenu) return;
  }
}

}  // namespace gasz::menus
