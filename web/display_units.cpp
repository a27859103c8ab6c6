// is_system, display_label and to_display. T, P and the densities go through the
// library's UNITS, as the command-line tool's columns do. The other engineering units
// (ft/s, Btu/lbmol, Btu/(lbmol*R), F/psi and the pressure derivatives in psi) are
// kept in kEngineering, the one place to change when the library's unit table
// gains them.
#include "web/display_units.h"

#include <array>

#include "gasz/parse.h"

namespace gasz::web {

namespace {

// The engineering constants UNITS uses: 1.055056 kJ/Btu, 0.4535924 kg/lb, 0.02831684659
// m^3/ft^3, 0.006894757 MPa/psi, and 5/9 K per degree F or R.
constexpr double kJPerBtu = 1055.056;
constexpr double kMolPerLbmol = 453.5924;
constexpr double kDm3PerFt3 = 28.31684659;
constexpr double kMPaPerPsi = 0.006894757;
constexpr double kRankinePerK = 1.8;
constexpr double kFtPerM = 1 / 0.3048;

struct Engineering {
  Prop prop;
  std::string_view label;
  double (*of)(double);
};

constexpr std::array<Engineering, 11> kEngineering = {{
    {Prop::W, "ft/s", [](double x) { return x * kFtPerM; }},
    {Prop::H, "Btu/lbmol", [](double x) { return x * kMolPerLbmol / kJPerBtu; }},
    {Prop::U, "Btu/lbmol", [](double x) { return x * kMolPerLbmol / kJPerBtu; }},
    {Prop::G, "Btu/lbmol", [](double x) { return x * kMolPerLbmol / kJPerBtu; }},
    {Prop::S, "Btu/(lbmol*R)", [](double x) { return x * kMolPerLbmol / kJPerBtu / kRankinePerK; }},
    {Prop::Cp, "Btu/(lbmol*R)",
     [](double x) { return x * kMolPerLbmol / kJPerBtu / kRankinePerK; }},
    {Prop::Cv, "Btu/(lbmol*R)",
     [](double x) { return x * kMolPerLbmol / kJPerBtu / kRankinePerK; }},
    {Prop::JT, "F/psi", [](double x) { return x * kRankinePerK * kMPaPerPsi; }},
    {Prop::dPdD, "psi*ft^3/lbmol",
     [](double x) { return x / kMPaPerPsi * (kMolPerLbmol / kDm3PerFt3); }},
    {Prop::d2PdD2, "psi*ft^6/lbmol^2",
     [](double x) {
       constexpr double L = kMolPerLbmol / kDm3PerFt3;
       return x / kMPaPerPsi * L * L;
     }},
    {Prop::dPdT, "psi/R", [](double x) { return x / kMPaPerPsi / kRankinePerK; }},
}};

const Engineering* engineering(Prop p) {
  for (const Engineering& e : kEngineering)
    if (e.prop == p) return &e;
  return nullptr;
}

bool engineering_system(int system) { return system == 3 || system == 4; }

}  // namespace

bool is_system(int system) { return system >= 1 && system <= 4; }

std::string_view display_label(int system, Prop p) {
  if (!is_system(system)) return prop_info(p).unit;
  const parse::UnitSystem& u = parse::kUnitSystems[engineering_system(system) ? 1 : 0];
  const bool mass = system == 2 || system == 4;
  switch (p) {
    case Prop::T:
      return system == 2 ? "C" : u.T;
    case Prop::P:
      return u.P;
    case Prop::D:
      return mass ? u.rho : u.D;
    case Prop::DB:
      return u.D;
    case Prop::rho:
      return u.rho;
    default:
      break;
  }
  if (engineering_system(system))
    if (const Engineering* e = engineering(p)) return e->label;
  return prop_info(p).unit;
}

double to_display(Prop p, std::string_view label, double x, double M) {
  switch (p) {
    case Prop::T:
      return parse::from_internal("T", label, x, M);
    case Prop::P:
      return parse::from_internal("P", label, x, M);
    case Prop::D:
    case Prop::DB:
      return parse::from_internal("D", label, x, M);
    case Prop::rho:
      // rho in kg/m^3 is D times M: back to D, then out as the label says.
      return label == prop_info(p).unit ? x : parse::from_internal("D", label, x / M, M);
    default:
      break;
  }
  if (const Engineering* e = engineering(p); e && e->label == label) return e->of(x);
  return x;
}

}  // namespace gasz::web
