// TABLES, INPUT, PROPS: options 5, 6 and 7, a point at T and P and the sweeps
// at constant temperature or pressure.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/ranges.h"
#include "menus/routines.h"
#include "setupfile/edit.h"

namespace gasz::menus {
namespace {

// A pressure difference converts with the unit's scale alone: the atmosphere a
// gage unit adds belongs to the level, not to the step.
std::string_view absolute_counterpart(const Label& unit) {
  if (unit == "MPa gage") return "MPa";
  if (unit == "psig") return "psia";
  if (unit == "bar gage") return "bar";
  if (unit == "mmHg gage") return "mmHg";
  if (unit == "atm gage") return "atm";
  return unit.view();
}

std::string temperature_prompt(const SETUPREC& st) {
  return cat({"  Input Temperature in ", st.TUNIT.view(), " (X to exit) ----> "});
}
std::string pressure_prompt(const SETUPREC& st) {
  return cat({"  Input Pressure in ", st.PUNIT.view(), "    (X to exit) ----> "});
}

// The prompts of options 5 to 7. nullopt: back to the main menu; false: the
// value is out of bounds and the message has been written.
std::optional<bool> ask_temperature(Session& s, double& T) {
  s.con.line(temperature_prompt(s.setup));
  std::optional<double> typed = s.con.read_real(true);
  if (!typed) return std::nullopt;
  T = s.units(*typed, "T", s.setup.TUNIT.view(), "K");
  if (!temperature_in_bounds(s.setup, T)) {
    s.con.free(" *** TEMPERATURE OUT OF BOUNDS ***");
    return false;
  }
  return true;
}

std::optional<bool> ask_pressure(Session& s, double& P) {
  s.con.line(pressure_prompt(s.setup));
  std::optional<double> typed = s.con.read_real(true);
  if (!typed) return std::nullopt;
  P = s.units(*typed, "P", s.setup.PUNIT.view(), "MPa");
  if (P < s.setup.PMIN || P > s.setup.PMAX) {
    s.con.free(" *** PRESSURE OUT OF BOUNDS ***");
    return false;
  }
  return true;
}

void result_heading_lines(Session& s, bool to_report) {
  const SETUPREC& st = s.setup;
  const char* title = st.METHSEL == 1 ? " PROPERTIES FROM DETAILED CHARACTERIZATION MODEL"
                                      : "  PROPERTIES FROM GROSS CHARACTERIZATION MODEL";
  const std::string rule(54, '=');
  const char* columns = "    P          T          D          Z         Fpv";
  const std::string units = cat({"   ", st.PUNIT.view().substr(0, 9), "   ",
                                 st.TUNIT.view().substr(0, 5), "   ", st.DUNIT.view()});

  s.con.clear(26);
  s.con.free(title);
  s.con.line(rule);
  s.con.free(columns);
  s.con.free(units);
  s.con.line(rule);
  if (!to_report) return;
  s.report.line("");
  s.report.free(title);
  s.report.line(rule);
  s.report.free(columns);
  s.report.free(units);
  s.report.line(rule);
}

void point(Session& s, double T, double P) {
  const double D = DCALC(s, P, T);
  const double Z = P / (D * s.setup.RGAS * T);
  PROPS(s, P, D, T, Z);
}

void pressure_sweep(Session& s, double T, double START, double END, double STEP) {
  while (START < s.setup.PMIN) START += STEP;
  walk_range(START, END, STEP, s.setup.PMAX, [&](double P) {
    point(s, T, P);
    return true;
  });
}

void temperature_sweep(Session& s, double P, double START, double END, double STEP) {
  const SETUPREC& st = s.setup;
  if (below_temperature_range(st, START)) {
    // The boundary row, unless TMIN itself is out of bounds (0 K).
    if (temperature_in_bounds(st, st.TMIN)) point(s, st.TMIN, P);
    while (below_temperature_range(st, START)) START += STEP;
  }
  walk_range(START, END, STEP, st.TMAX, [&](double T) {
    point(s, T, P);
    return true;
  });
}

}  // namespace

void INPUT(Session& s, double& START, double& END, double& STEP, InputError& IERR, int KIND) {
  const SETUPREC& st = s.setup;
  IERR = InputError::none;
  std::optional<std::vector<double>> typed = s.con.read_reals(3);
  if (!typed) {
    IERR = InputError::unreadable;
    return;
  }
  START = (*typed)[0];
  END = (*typed)[1];
  STEP = (*typed)[2];
  double upper = 0;
  if (KIND == 1) {
    START = s.units(START, "T", st.TUNIT.view(), "K");
    END = s.units(END, "T", st.TUNIT.view(), "K");
    if (st.TUNIT == "R" || st.TUNIT == "F") STEP = STEP * 5 / 9;
    upper = st.TMAX;
  } else {
    START = s.units(START, "P", st.PUNIT.view(), "MPa");
    END = s.units(END, "P", st.PUNIT.view(), "MPa");
    STEP = s.units(STEP, "P", absolute_counterpart(st.PUNIT), "MPa");
    upper = st.PMAX;
  }
  STEP = std::abs(STEP);
  if (STEP == 0) STEP = 10000;  // a zero increment gives just the start and the end
  if (START > END) std::swap(START, END);

  // The sweeps advance by repeated addition and stop only on reaching the end
  // or the upper limit; refuse what would never get there, or only after an
  // unreasonable number of rows (the steps up from below the lower limit count).
  const double last = std::min(END, upper);
  if (START + STEP == START || END + STEP == END || (last - START) / STEP > kMaxRangeSteps) {
    IERR = InputError::range_refused;
  }
}

void PROPS(Session& s, double P, double D, double T, double Z) {
  const SETUPREC& st = s.setup;
  const double Pu = s.units(P, "P", "MPa", st.PUNIT.view());
  const double Tu = s.units(T, "T", "K", st.TUNIT.view());
  const double Du = s.units(D, "D", "mol/dm^3", st.DUNIT.view());
  const double Fpv = std::sqrt(st.ZB / Z);
  // A failed density search returns 0: Z is then infinite and its field, like
  // any non-finite value, a row of asterisks.
  std::string row =
      cat({" ", setupfile::edit_e(Pu, 11, 6), " ", setupfile::edit_f(Tu, 7, 3), "   "});
  for (double v : {Du, Z, Fpv}) row.append(" ").append(setupfile::edit_e(v, 10, 6));
  s.both(row);
}

void TABLES(Session& s, int option) {
  const SETUPREC& st = s.setup;
  STATUS2(s);
  bool FILEHDR = false;
  for (;;) {
    s.con.clear(2);
    double T = 0;
    double P = 0;
    double START = 0, END = 0, STEP = 0;
    if (option == 5) {
      std::optional<bool> ok = ask_temperature(s, T);
      if (!ok) return;
      if (!*ok) continue;
      for (;;) {
        ok = ask_pressure(s, P);
        if (!ok) return;
        if (*ok) break;
        s.con.line("");
      }
      result_heading_lines(s, !FILEHDR);
      point(s, T, P);
      FILEHDR = true;
    } else if (option == 6) {
      std::optional<bool> ok = ask_temperature(s, T);
      if (!ok) return;
      if (!*ok) continue;
      pressure_range_menu(s);
      if (!read_range(s, START, END, STEP, 2, RefusalShown::line)) continue;
      if (END < st.PMIN || START > st.PMAX) {
        s.con.free(" *** PRESSURE OUT OF BOUNDS ***");
        continue;
      }
      result_heading_lines(s, true);
      pressure_sweep(s, T, START, END, STEP);
    } else {
      std::optional<bool> ok = ask_pressure(s, P);
      if (!ok) return;
      if (!*ok) continue;
      temperature_range_menu(s);
      if (!read_range(s, START, END, STEP, 1, RefusalShown::line)) continue;
      if (END < st.TMIN || START > st.TMAX || END <= 0) {
        s.con.free(" *** TEMPERATURE OUT OF BOUNDS ***");
        continue;
      }
      result_heading_lines(s, true);
      temperature_sweep(s, P, START, END, STEP);
    }
  }
}

}  // namespace gasz::menus
