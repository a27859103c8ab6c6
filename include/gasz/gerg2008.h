// GERG-2008, the wide-range equation of state for natural gases (Kunz and Wagner,
// J. Chem. Eng. Data 57 (2012) 3032-3091), for programs that link it.
//
//   #include <gasz/gerg2008.h>
//
//   gasz::Gerg2008Gas gas;
//   const gasz::Gerg2008Amount x[] = {{"METHANE", 0.9}, {"HYDROGEN", 0.1}};
//   if (!gas.set_composition(x)) std::puts(gas.message().c_str());
//   gasz::Gerg2008Point pt = gas.point(6.0, 288.15);  // D, Z = P/(D R T), Fpv
//   if (gasz::is_failure(pt.status)) ...              // out of range, no root
//   gasz::Properties p;                               // W, H, S, Cp, JT, kappa ...
//   if (!gasz::is_failure(gas.properties(6.0, 288.15, p))) std::printf("%g m/s\n", p.W);
//
// Components are named as the detailed method names them ("CARBON DIOXIDE",
// "N-BUTANE", ...; any letter case); amounts in any unit, normalized by their sum.
// R = 8.314472 J/(mol K). The range of validity: 90-450 K and up to 35 MPa (ok);
// 60-700 K and up to 70 MPa (extended range); outside it a state is refused unless the
// caller asks to extrapolate. ZB and DB are at 60 F and 14.73 psia, the base state of
// the other two methods, so the three can be compared side by side.
//
// Not a second face: this object is the engine under model::Gas's GERG-2008 adapter,
// which gives its states the same verdict, Z and Fpv as the other methods'.
//
// One object holds one gas; two objects may be used from two threads at once, one
// object from one thread at a time (its temperature cache changes on every call).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gasz/internal/gerg/gerg2008.h"
#include "gasz/internal/properties/helmholtz.h"
#include "gasz/properties.h"
#include "gasz/vocabulary.h"

namespace gasz {

struct Gerg2008Amount {
  std::string_view name;  // a component as the detailed method names it
  double amount;          // mole fraction, percent, or any other consistent measure
};

// Temperatures in K, pressures in MPa; the pressure must also be above 0.
struct Gerg2008Range {
  double Tmin, Tmax, Pmax;
};

struct Gerg2008Density {
  double D = 0;  // mol/dm^3
  Status status = Status::no_gas;
  gerg::Root root = gerg::Root::none;
  std::string_view note;  // what a note status means; empty otherwise
};

// One result row: D (mol/dm^3), Z = P/(D R T) with the given P, Fpv = sqrt(ZB/Z).
struct Gerg2008Point {
  double D = 0;
  double Z = 0;
  double Fpv = 0;     // 0 when the base state is unavailable (see base)
  bool base = false;  // ZB, and with it Fpv, available
  Status status = Status::no_gas;
  gerg::Root root = gerg::Root::none;
  std::string_view note;
};

class Gerg2008Gas {
 public:
  static constexpr Gerg2008Range kNormal{90, 450, 35};
  static constexpr Gerg2008Range kExtended{60, 700, 70};
  static constexpr double R = gerg::R;  // J/(mol K)

  // Any mixture of the 21 components. False, with message() saying why and no gas set
  // up: an unknown or repeated name, a negative, infinite or NaN amount, a sum of 0.
  bool set_composition(std::span<const Gerg2008Amount> amounts);
  // Amounts in GERG order (0 methane, 1 nitrogen, 2 carbon dioxide ... 20 argon).
  bool set_fractions(const std::array<double, gerg::kComponents>& amounts);

  bool ready() const { return ready_; }
  const std::string& message() const { return message_; }
  // The sum of the amounts as given; the fractions are the amounts divided by it.
  double sum() const { return sum_; }
  const std::array<double, gerg::kComponents>& fractions() const { return mix_.x(); }
  double molar_mass() const { return mix_.M(); }  // g/mol

  // ok when ZB and DB were computed; no_root when the base state has no gas-branch
  // root, or one with denser roots beside it (a liquid, as pure water, or a metastable
  // vapour): ZB, DB and Fpv are then unavailable; no_gas without a gas.
  Status base_status() const { return base_status_; }
  double ZB() const { return ZB_; }  // 0 when unavailable
  double DB() const { return DB_; }  // mol/dm^3, 0 when unavailable

  // ok, extended_range, extrapolated (only when asked for), out_of_range; bad_input
  // for a NaN, an infinity, P <= 0 or T <= 0.
  static Status range(double P, double T, bool extrapolate = false);

  // The density at (P, T), with the status of the range and of the root (the later
  // of the two in the vocabulary's order).
  Gerg2008Density density(double P, double T, bool extrapolate = false);
  Gerg2008Point point(double P, double T, bool extrapolate = false);

  // The equation at a state (D, T) with no range check; nullopt without a gas, for
  // D < 0, T <= 0 or a result that is not finite.
  std::optional<double> Z(double D, double T);
  std::optional<props::ResidualDerivs> residual(double D, double T);

  // Every thermodynamic property (<gasz/properties.h>) at (P, T), the density as
  // density() finds it, or at (D, T) with the range checked at T and the equation's P.
  // R = 8.314472 J/(mol K), the ideal part on GERG-2008's own basis (R*/R), the molar
  // mass from the components'. The status is density()'s (ok, note, extended_range,
  // extrapolated), and *note (when given) its note; failures leave out untouched:
  // no_gas, bad_input (not a number, D <= 0, a state inside a loop of the isotherm
  // (dP/dD <= 0) or without finite properties),
  // out_of_range, no_root.
  Status properties(double P, double T, Properties& out, bool extrapolate = false,
                    std::string_view* note = nullptr);
  Status properties_at_density(double D, double T, Properties& out, bool extrapolate = false);
  // Empty when a density D that density() found at (P, T) is a state to give: the
  // equation gives back P within the search's tolerance and the state is stable
  // (dP/dD > 0, Cv > 0, and with them Cp > 0 and W^2 > 0); else the test it fails.
  std::string_view implausible(double P, double D, double T);

  gerg::Mixture& mixture() { return mix_; }

 private:
  bool refuse(std::string why);
  // The properties at (D, T), or nullopt where they are not all finite.
  std::optional<Properties> state(double D, double T);
  // The ideal part at (D, T), its temperature part kept while T stays the same.
  props::IdealDerivs ideal(double D, double T);

  gerg::Mixture mix_;
  bool ready_ = false;
  std::string message_;
  double sum_ = 0;
  Status base_status_ = Status::no_gas;
  double ZB_ = 0, DB_ = 0;
  // The ideal part at D = 1 for the last temperature: about a hundred transcendental
  // calls for 21 components, so worth keeping while T stays the same.
  bool ideal_valid_ = false;
  double ideal_T_ = 0;
  props::IdealDerivs ideal_{};
  double cv0_floor_ = 0;  // props::ideal_cv_floor of the gas
};

}  // namespace gasz
