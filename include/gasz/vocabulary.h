// The one vocabulary of every front end: property names with their SI units, and the
// statuses a computed state can carry, with what each front end does with them. The
// command-line tool, the Python module and the web page read these tables rather
// than spelling names, units or status texts of their own.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "gasz/properties.h"

namespace gasz {

// What became of one state. The first four carry values; the others are failures and
// carry none. The order of the enum is that of the codes front ends already keep; the
// precedence among failures is the facade's (bad input, out of range, two phase, the rest).
enum class Status : int {
  ok,              // computed inside the method's range of validity
  note,            // computed, with a documented note (a root found by a default procedure,
                   // a gas-branch root where denser roots also exist, a dense root)
  extended_range,  // computed inside the extended range of validity (GERG-2008)
  extrapolated,    // computed outside the range of validity because the caller asked for it
  out_of_range,    // outside the range of validity: refused
  no_root,         // the density search found no root: nothing is meaningful at that state
  no_gas,          // no gas is set up, or its set-up failed
  bad_input,       // a value that is not a number, or not a pressure/temperature at all
  two_phase,       // the state lies inside the two-phase region (GERG-2008's stability test)
  three_phases,    // a flash found a third phase: no two-phase answer is given
};

struct StatusInfo {
  Status status;
  std::string_view text;    // the command-line status column, JSON "status", web data-status
  bool failure;             // true: no values are given; the command-line exit status becomes 1
  int c_code;               // the GASZ_... code of <gasz/gasz.h>
  std::string_view python;  // what the Python module does
  std::string_view web;     // what the web page shows
};

inline constexpr std::array<StatusInfo, 10> kStatuses = {{
    {Status::ok, "ok", false, 0, "the values", "the values"},
    {Status::note, "note", false, 1, "the values", "the values, marked with the note"},
    {Status::extended_range, "extended range", false, 2, "the values",
     "the values, marked as extended range"},
    {Status::extrapolated, "extrapolated", false, 3, "the values (only with extrapolate=True)",
     "the values, marked as extrapolated"},
    {Status::out_of_range, "out of range", true, -5, "ValueError, or NaN with errors=\"nan\"",
     "\"out of range\", no values"},
    {Status::no_root, "no root", true, -8, "ValueError, or NaN with errors=\"nan\"",
     "\"no root\", no values"},
    {Status::no_gas, "no gas", true, -3, "ValueError", "\"no gas\", no values"},
    {Status::bad_input, "bad input", true, -1, "ValueError, or NaN with errors=\"nan\"",
     "\"bad input\", no values"},
    {Status::two_phase, "two phase", true, -9, "ValueError, or NaN with errors=\"nan\"",
     "\"two phase\", no values"},
    {Status::three_phases, "three phases", true, -10, "ValueError, or NaN with errors=\"nan\"",
     "\"three phases\", no values"},
}};

constexpr const StatusInfo& status_info(Status s) { return kStatuses[static_cast<int>(s)]; }
constexpr std::string_view status_text(Status s) { return status_info(s).text; }
constexpr bool is_failure(Status s) { return status_info(s).failure; }

// The properties a front end can ask for. T and P are the state as given.
enum class Prop : int {
  T,
  P,
  D,
  rho,
  Z,
  Fpv,
  ZB,
  DB,
  M,
  W,
  H,
  U,
  G,
  S,
  Cp,
  Cv,
  JT,
  kappa,
  dPdD,
  d2PdD2,
  dPdT,
};

struct PropInfo {
  Prop prop;
  std::string_view name;         // as typed in --props, Python keys, data-prop
  std::string_view unit;         // SI unit, as written in a column header T[K]
  bool helmholtz;                // true: only the Helmholtz methods (detailed, GERG-2008)
  std::string_view description;  // one line for --help and the guide
  // Where Properties holds it (the equation's own value at the state's D and T), or
  // nullptr: a Helmholtz property is its row here plus its computation.
  double Properties::*field = nullptr;
};

inline constexpr std::array<PropInfo, 21> kProps = {{
    {Prop::T, "T", "K", false, "temperature", &Properties::T},
    {Prop::P, "P", "MPa", false, "pressure (absolute)", &Properties::P},
    {Prop::D, "D", "mol/dm^3", false, "molar density", &Properties::D},
    {Prop::rho, "rho", "kg/m^3", false, "mass density, D times the molar mass"},
    {Prop::Z, "Z", "-", false, "compressibility factor P/(D R T), with the given P",
     &Properties::Z},
    {Prop::Fpv, "Fpv", "-", false, "supercompressibility factor sqrt(ZB/Z)"},
    {Prop::ZB, "ZB", "-", false, "Z at the base conditions, 60 F and 14.73 psia"},
    {Prop::DB, "DB", "mol/dm^3", false, "molar density at the base conditions"},
    {Prop::M, "M", "g/mol", false, "molar mass of the mixture", &Properties::M},
    {Prop::W, "W", "m/s", true, "speed of sound", &Properties::W},
    {Prop::H, "H", "J/mol", true, "enthalpy", &Properties::H},
    {Prop::U, "U", "J/mol", true, "internal energy", &Properties::U},
    {Prop::G, "G", "J/mol", true, "Gibbs energy", &Properties::G},
    {Prop::S, "S", "J/(mol*K)", true, "entropy", &Properties::S},
    {Prop::Cp, "Cp", "J/(mol*K)", true, "isobaric heat capacity", &Properties::Cp},
    {Prop::Cv, "Cv", "J/(mol*K)", true, "isochoric heat capacity", &Properties::Cv},
    {Prop::JT, "JT", "K/MPa", true, "Joule-Thomson coefficient", &Properties::JT},
    {Prop::kappa, "kappa", "-", true, "isentropic exponent", &Properties::kappa},
    {Prop::dPdD, "dPdD", "MPa*dm^3/mol", true, "dP/dD at constant T", &Properties::dPdD},
    {Prop::d2PdD2, "d2PdD2", "MPa*dm^6/mol^2", true, "d2P/dD2 at constant T", &Properties::d2PdD2},
    {Prop::dPdT, "dPdT", "MPa/K", true, "dP/dT at constant D", &Properties::dPdT},
}};

constexpr const PropInfo& prop_info(Prop p) { return kProps[static_cast<int>(p)]; }

// The property of a name as kProps spells it (exact match), or none.
constexpr std::optional<Prop> find_prop(std::string_view name) {
  for (const PropInfo& p : kProps)
    if (p.name == name) return p.prop;
  return std::nullopt;
}

}  // namespace gasz
