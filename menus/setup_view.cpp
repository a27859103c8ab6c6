// STATUS: the two screens of the setup view. Display only; nothing changes.
#include <cmath>
#include <string>

#include "menus/routines.h"
#include "setupfile/edit.h"

namespace gasz::menus {
namespace {

using setupfile::edit_f;

// Prints the current set-up on up to two screens, reading it through const references. STATUS runs
// first_screen whatever the method, and its pause holds that screen until STATUS clears it.
// METHSEL then picks the second screen: 1 goes to COMPST, 2 to gross_inputs, and any other value
// prints nothing more. Limits and reference conditions are stored in K, MPa and MJ/m^3, so they
// are converted to the session's unit labels just before printing.
std::string method_line(int METHSEL, int GROSSMTH) {
  std::string line = " CURRENT SELECTED METHOD:";
  if (METHSEL == 1) return line + "  DETAILED CHARACTERIZATION METHOD ";
  return line + "  GROSS CHARACTERIZATION METHOD " + setupfile::edit_i(GROSSMTH, 1);
}

void first_screen(Session& s) {
  console::Console& c = s.con;
  const SETUPREC& st = s.setup;
  c.clear(25);
  // method_line takes anything but 1 as the gross method, so this test keeps a METHSEL such as 0
  // from being announced as gross.
  if (st.METHSEL == 1 || st.METHSEL == 2) {
    c.line(method_line(st.METHSEL, st.GROSSMTH));
    c.clear(2);
  }

  FixedText<80> units;
  units = std::string(st.PUNIT.view())
              .append("  ")
              .append(st.TUNIT.view())
              .append("  ")
              .append(st.DUNIT.view())
              .append("  ")
              .append(st.HUNIT.view());
  c.line(" CURRENT OPTION SETTINGS:");
  c.line(std::string("    OUTPUT DEVICE:  ").append(st.OUTFILE.view().substr(0, 60)));
  c.line(std::string("    UNITS SYSTEM :  ").append(units.view().substr(0, 60)));
  c.line("");

  // Converted whatever the method, so an unknown label is reported on both.
  const double tmin = s.units(st.TMIN, "T", "K", st.TUNIT.view());
  const double tmax = s.units(st.TMAX, "T", "K", st.TUNIT.view());
  const double pmax = s.units(st.PMAX, "P", "MPa", st.PUNIT.view());
  if (st.METHSEL == 1) {
    c.line(" RANGE OF VALIDITY:");
    c.line("    GAS PHASE ONLY (User should identify phase boundaries)");
    c.clear(2);
  } else if (st.METHSEL == 2) {
    c.line(" RANGE OF VALIDITY:");
    c.line("    TEMPERATURE:" + edit_f(tmin, 7, 2) + " TO " + edit_f(tmax, 8, 2) + " " +
           st.TUNIT.str());
    c.line("    PRESSURE:      0.00 TO " + edit_f(pmax, 8, 2) + " " + st.PUNIT.str());
    c.line("");
  }

  c.line(" BASE CONDITIONS FOR CALCULATION OF SUPERCOMPRESSIBILITY:");
  c.line("    60" + console::kDegree + "F, 14.73 psia   OR   15.56" + console::kDegree +
         "C, 101.56 kPa");
  c.line("");

  // XCOMP is summed in percent: a total of 99.5 brings the notice below, a total of 0 does not.
  // Nothing is rescaled here.
  double sum = 0;
  for (double x : st.XCOMP) sum += x;
  c.line("");
  // The notice uses the report header's fine tolerance; only the detailed
  // method normalizes anything.
  if (std::fabs(sum - 100) > 5e-10 && sum != 0 && st.METHSEL == 1) {
    c.line(" COMPONENTS WILL BE NORMALIZED");
  }
  c.pause();
}

void gross_inputs(Session& s) {
  console::Console& c = s.con;
  const SETUPREC& st = s.setup;
  const double hv = s.units(st.HVGROSS, "H", "MJ/m^3", st.HUNIT.view());
  const double thv = s.units(st.TREFHV, "T", "K", st.TUNIT.view());
  const double tdr = s.units(st.TREFDR, "T", "K", st.TUNIT.view());
  const double pref = s.units(st.PREF, "P", "MPa", st.PUNIT.view());

  c.line("  REF. TEMPERATURE FOR COMBUSTION BASIS:        " + edit_f(thv, 9, 3) + "    " +
         st.TUNIT.str());
  c.line("  REF. TEMPERATURE FOR FLOW BASIS:              " + edit_f(tdr, 9, 3) + "    " +
         st.TUNIT.str());
  c.line("  REF. PRESSURE FOR FLOW BASIS:               " + edit_f(pref, 14, 6) + " " +
         st.PUNIT.str());
  c.line("");
  // The heating value is an input of method 1 only, and method 2 takes the nitrogen content in its
  // place, so each prints just its own.
  if (st.GROSSMTH == 1) {
    c.line("  VOLUMETRIC (GROSS) HEATING VALUE @ REF. T,P:" + edit_f(hv, 14, 6) + " " +
           st.HUNIT.str());
  }
  c.line("  RELATIVE DENSITY (SPECIFIC GRAVITY):        " + edit_f(st.RELDEN, 14, 6));
  if (st.GROSSMTH == 2) {
    // XGROSS holds fractions counted from index 0, with N2 at 1 and CO2 at 2, so 0.035 is shown as
    // 3.500000.
    c.line("  MOLE PERCENT N2:                            " + edit_f(100 * st.XGROSS[1], 14, 6));
  }
  c.line("  MOLE PERCENT CO2:                           " + edit_f(100 * st.XGROSS[2], 14, 6));
  // H2 and CO print as a pair: with H2 at 0.02 and CO at 0, both lines still appear.
  if (st.XGROSS[3] != 0 || st.XGROSS[4] != 0) {
    c.line("  MOLE PERCENT H2:                            " + edit_f(100 * st.XGROSS[3], 14, 6));
    c.line("  MOLE PERCENT CO:                            " + edit_f(100 * st.XGROSS[4], 14, 6));
  }
  c.line("");
  c.pause();
}

}  // namespace

void STATUS(Session& s) {
  first_screen(s);
  s.con.clear(25);
  if (s.setup.METHSEL == 1) {
    COMPST(s);
    // The composition screen gets its pause here, whereas gross_inputs ends with its own.
    s.con.pause();
  } else if (s.setup.METHSEL == 2) {
    gross_inputs(s);
  }
}

}  // namespace gasz::menus
