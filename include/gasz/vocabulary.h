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

// The properties a front end can ask for. T and P are the state as given; GCV to Mref
// are the summation method's, at the reference conditions of the calorific values
// (combustion at t1, a volume metered at t2 and p2).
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
  GCV,
  NCV,
  GCVmol,
  NCVmol,
  GCVmass,
  NCVmass,
  Zref,
  rhoref,
  rhoref0,
  RDref,
  RDref0,
  WI,
  WInet,
  Mref,
  HV,
  RD,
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
  // true: the summation method's, of the composition at the reference conditions of its
  // calorific values; one value for the gas, as ZB, DB and M (a composition only)
  bool reference = false;
};

// The name of the standard uncertainty of a reference property: "u_" then its name.
inline constexpr std::string_view kUncertaintyPrefix = "u_";

inline constexpr std::array<PropInfo, 37> kProps = {{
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
    {Prop::GCV, "GCV", "MJ/m^3", false, "gross calorific value per volume, real gas", nullptr,
     true},
    {Prop::NCV, "NCV", "MJ/m^3", false, "net calorific value per volume, real gas", nullptr, true},
    {Prop::GCVmol, "GCVmol", "kJ/mol", false, "molar gross calorific value", nullptr, true},
    {Prop::NCVmol, "NCVmol", "kJ/mol", false, "molar net calorific value", nullptr, true},
    {Prop::GCVmass, "GCVmass", "MJ/kg", false, "mass gross calorific value", nullptr, true},
    {Prop::NCVmass, "NCVmass", "MJ/kg", false, "mass net calorific value", nullptr, true},
    {Prop::Zref, "Zref", "-", false, "Z at the metering reference, by the summation factors",
     nullptr, true},
    {Prop::rhoref, "rhoref", "kg/m^3", false, "density at the metering reference, real gas",
     nullptr, true},
    {Prop::rhoref0, "rhoref0", "kg/m^3", false, "density at the metering reference, ideal gas",
     nullptr, true},
    {Prop::RDref, "RDref", "-", false, "relative density to air, real gas", nullptr, true},
    {Prop::RDref0, "RDref0", "-", false, "relative density to air, ideal gas", nullptr, true},
    {Prop::WI, "WI", "MJ/m^3", false, "gross Wobbe index", nullptr, true},
    {Prop::WInet, "WInet", "MJ/m^3", false, "net Wobbe index", nullptr, true},
    {Prop::Mref, "Mref", "g/mol", false, "molar mass from the summation method's table", nullptr,
     true},
    {Prop::HV, "HV", "MJ/m^3", false,
     "gross method 1: the volumetric gross heating value it is set up with, given or computed "
     "from the composition"},
    {Prop::RD, "RD", "-", false,
     "gross method: the relative density it is set up with, given or computed from the "
     "composition"},
}};

constexpr const PropInfo& prop_info(Prop p) { return kProps[static_cast<int>(p)]; }

// The property of a name as kProps spells it (exact match), or none.
constexpr std::optional<Prop> find_prop(std::string_view name) {
  for (const PropInfo& p : kProps)
    if (p.name == name) return p.prop;
  return std::nullopt;
}

}  // namespace gasz
