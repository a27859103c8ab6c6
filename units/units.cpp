// UNITS: every conversion goes label -> internal unit -> label, so each
// quantity needs only its two one-sided tables below.
//
// The constants and the order of operations are fixed on purpose: divisions
// stay divisions and products run left to right, because the reports print
// enough decimals for a different rounding to show.
#include "units/units.h"

#include <iterator>
#include <optional>
#include <string_view>

namespace gasz::units {

namespace {

// Labels live in blank-padded fixed fields; trailing blanks carry no meaning,
// but leading blanks and case do.
std::string_view trim_right(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

bool is(std::string_view label, std::string_view name) { return trim_right(label) == name; }

constexpr double kF = 0.5555555555555556;  // 5/9, kelvin per rankine
constexpr double kL = 16.018464434531516;  // 0.4535924 / 0.02831684659: kg/lb over m^3/ft^3
constexpr double kGage = 0.101325;         // MPa: one atmosphere, the offset of every gage label
constexpr double kBar = 0.1;               // MPa per unit, as are the next three
constexpr double kAtm = 0.101325;
constexpr double kMmHg = 1.33322e-4;
constexpr double kPsi = 0.006894757;

// Each function returns nothing when it does not know the label; the caller
// then reports it and keeps the value unconverted.

std::optional<double> temperature_in(std::string_view u, double X) {
  if (is(u, "K")) return X;
  if (is(u, "C")) return X + 273.15;
  if (is(u, "R")) return X * kF;
  if (is(u, "F")) return (459.67 + X) * kF;
  return std::nullopt;
}

std::optional<double> temperature_out(std::string_view u, double T) {
  if (is(u, "K")) return T;
  if (is(u, "C")) return T - 273.15;
  if (is(u, "R")) return T / kF;
  if (is(u, "F")) return T / kF - 459.67;
  return std::nullopt;
}

std::optional<double> pressure_in(std::string_view u, double X) {
  if (is(u, "MPa")) return X;
  if (is(u, "bar")) return kBar * X;
  if (is(u, "atm")) return kAtm * X;
  if (is(u, "mmHg")) return kMmHg * X;
  if (is(u, "psia")) return kPsi * X;
  if (is(u, "MPa gage")) return X + kGage;
  if (is(u, "bar gage")) return kBar * X + kGage;
  if (is(u, "atm gage")) return kAtm * X + kGage;
  if (is(u, "mmHg gage")) return kMmHg * X + kGage;
  if (is(u, "psig")) return kPsi * X + kGage;
  return std::nullopt;
}

std::optional<double> pressure_out(std::string_view u, double P) {
  if (is(u, "MPa")) return P;
  if (is(u, "bar")) return P / kBar;
  if (is(u, "atm")) return P / kAtm;
  if (is(u, "mmHg")) return P / kMmHg;
  if (is(u, "psia")) return P / kPsi;
  if (is(u, "MPa gage")) return P - kGage;
  if (is(u, "bar gage")) return (P - kGage) / kBar;
  if (is(u, "atm gage")) return (P - kGage) / kAtm;
  if (is(u, "mmHg gage")) return (P - kGage) / kMmHg;
  if (is(u, "psig")) return (P - kGage) / kPsi;
  return std::nullopt;
}

// M is the mixture molar mass (g/mol = kg/kmol) for the mass-based labels.
std::optional<double> density_in(std::string_view u, double X, double M) {
  if (is(u, "mol/dm^3") || is(u, "kmol/m^3")) return X;
  if (is(u, "dm^3/mol")) return 1 / X;
  if (is(u, "kg/m^3")) return X / M;
  if (is(u, "m^3/kg")) return 1 / (X * M);
  if (is(u, "lbm/ft^3")) return kL * X / M;
  if (is(u, "ft^3/lbm")) return kL / (X * M);
  if (is(u, "lbmol/ft^3")) return kL * X;
  if (is(u, "ft^3/lbmol")) return kL / X;
  return std::nullopt;
}

// The density labels in the order density_out_of numbers them; 3 to 6 use the molar mass.
constexpr std::string_view kDensityOut[] = {"mol/dm^3", "kmol/m^3",   "dm^3/mol",
                                            "kg/m^3",   "m^3/kg",     "lbm/ft^3",
                                            "ft^3/lbm", "lbmol/ft^3", "ft^3/lbmol"};

int density_out_kind(std::string_view u) {
  for (int k = 0; k < static_cast<int>(std::size(kDensityOut)); ++k) {
    if (is(u, kDensityOut[k])) return k;
  }
  return -1;
}

double density_out_of(int kind, double D, double M) {
  switch (kind) {
    case 0:
    case 1:
      return D;
    case 2:
      return 1 / D;
    case 3:
      return D * M;
    case 4:
      return 1 / (D * M);
    case 5:
      return D * M / kL;
    case 6:
      return kL / (D * M);
    case 7:
      return D / kL;
    default:
      return kL / D;
  }
}

std::optional<double> density_out(std::string_view u, double D, double M) {
  const int kind = density_out_kind(u);
  if (kind < 0) return std::nullopt;
  return density_out_of(kind, D, M);
}

// 1.055056 kJ/Btu; 28.31684659 dm^3/ft^3; 0.016387064 dm^3/in^3.
std::optional<double> heating_in(std::string_view u, double X) {
  if (is(u, "MJ/m^3") || is(u, "kJ/dm^3")) return X;
  if (is(u, "kJ/m^3")) return X * 0.001;
  if (is(u, "kcal/m^3")) return X * 4.184 / 1000;
  if (is(u, "Btu/ft^3")) return X * 1.055056 / 28.31684659;
  if (is(u, "Btu/in^3")) return X * 1.055056 / 0.016387064;
  return std::nullopt;
}

std::optional<double> heating_out(std::string_view u, double H) {
  if (is(u, "MJ/m^3") || is(u, "kJ/dm^3")) return H;
  if (is(u, "kJ/m^3")) return H * 1000;
  if (is(u, "kcal/m^3")) return H / 4.184 * 1000;
  if (is(u, "Btu/ft^3")) return H / 1.055056 * 28.31684659;
  if (is(u, "Btu/in^3")) return H / 1.055056 * 0.016387064;
  return std::nullopt;
}

// An unknown label is reported and the value goes on unconverted: the caller
// gets an answer, and the user sees why it may be wrong.
double or_report(std::optional<double> converted, double unconverted, std::string_view message,
                 console::Display& msg) {
  if (converted) return *converted;
  msg.pause(message);
  return unconverted;
}

}  // namespace

DensityFromInternal::DensityFromInternal(std::string_view U, double MRMIX)
    : kind_(density_out_kind(U)), M_(MRMIX) {}

double DensityFromInternal::of(double D) const { return density_out_of(kind_, D, M_); }

bool mass_based(std::string_view V, std::string_view U) {
  if (!is(V, "D") && !is(V, "d")) return false;
  const int kind = density_out_kind(U);
  return kind >= 3 && kind <= 6;
}

double UNITS(double X, std::string_view V, std::string_view U1, std::string_view U2, double MRMIX,
             console::Display& msg) {
  if (is(V, "T") || is(V, "t")) {
    constexpr std::string_view m = "Temperature units do not exist.";
    double W = or_report(temperature_in(U1, X), X, m, msg);
    return or_report(temperature_out(U2, W), W, m, msg);
  }
  if (is(V, "P") || is(V, "p")) {
    constexpr std::string_view m = "Pressure units do not exist.";
    double W = or_report(pressure_in(U1, X), X, m, msg);
    return or_report(pressure_out(U2, W), W, m, msg);
  }
  if (is(V, "D") || is(V, "d")) {
    constexpr std::string_view m = "Density units do not exist.";
    double W = or_report(density_in(U1, X, MRMIX), X, m, msg);
    return or_report(density_out(U2, W, MRMIX), W, m, msg);
  }
  if (is(V, "H") || is(V, "h")) {
    constexpr std::string_view m = "Heating value units do not exist.";
    double W = or_report(heating_in(U1, X), X, m, msg);
    return or_report(heating_out(U2, W), W, m, msg);
  }
  msg.pause("VARIABLE NOT AVAILABLE");
  return X;
}

}  // namespace gasz::units
