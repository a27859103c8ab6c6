// properties_from_helmholtz: every thermodynamic property of one state from a Helmholtz
// model's alpha_0, alpha_r and their derivatives. Model-agnostic: the detailed method and
// GERG-2008 both call it, each with its own gas constant. unstable: the stability tests
// a state must pass before its values are given.
#pragma once

#include <cmath>
#include <string_view>

#include "gasz/properties.h"
#include "properties/helmholtz.h"

namespace gasz::props {

// D in mol/dm^3, T in K, R in J/(mol K), M in g/mol. P = Z D (R/1000) T in MPa with
// Z = 1 + ar_d; U, H, S, G on the reference state of the ideal part handed in. Nothing is
// checked: a state where dP/dD <= 0 gives a NaN W, and the caller decides what that means.
Properties properties_from_helmholtz(double D, double T, double R, double M,
                                     const IdealDerivs& ideal, const ResidualDerivs& res);

// True when every field is a finite number.
bool all_finite(const Properties& p);

// Why a state is not one the model can give (the text a front end shows with "no root").
inline constexpr std::string_view kMissesPressure =
    "the density does not give back the pressure: no root of the equation";
inline constexpr std::string_view kNotFinite = "the equation's derivatives are not finite there";
inline constexpr std::string_view kFallingPressure =
    "dP/dD is not positive there: the state is mechanically unstable";
inline constexpr std::string_view kNegativeCv =
    "Cv is not positive there: the state is thermally unstable";
inline constexpr std::string_view kNegativeCp = "Cp is not positive there: the state is unstable";
inline constexpr std::string_view kNoSound = "W^2 is not positive there: the state is unstable";

// Empty when the state whose residual part is res is stable, else the test it fails:
// dP/dD > 0 and Cv > 0, which make Cp = Cv + R (1 + ar_d + ar_dt)^2 / (dP/dD / RT) > Cv
// and W^2 = (Cp / Cv) dP/dD / M > 0. cv0_floor bounds Cv0 / R below (ideal_cv_floor);
// ideal() gives the ideal part at the state, asked for only where the floor, with room
// for the rounding of the residual sums, leaves the sign of Cv open.
template <class Ideal>
std::string_view unstable(const ResidualDerivs& res, double cv0_floor, Ideal&& ideal) {
  for (double v : {res.ar, res.ar_d, res.ar_dd, res.ar_t, res.ar_tt, res.ar_dt})
    if (!std::isfinite(v)) return kNotFinite;
  if (!(1 + 2 * res.ar_d + res.ar_dd > 0)) return kFallingPressure;
  const double cv_r = -(res.ar_tt + 2 * res.ar_t);
  const double rounding = 1e-9 * (std::fabs(res.ar_tt) + 2 * std::fabs(res.ar_t));
  if (cv0_floor > 0 && cv_r + 0.5 * cv0_floor > rounding) return {};
  // Cv / R as properties_from_helmholtz forms it.
  const IdealDerivs id = ideal();
  if (!(-(id.a0_tt + res.ar_tt + 2 * (id.a0_t + res.ar_t)) > 0)) return kNegativeCv;
  return {};
}

// The same tests on the properties of a state: every field finite, dP/dD, Cv, Cp and W^2
// positive.
std::string_view unstable(const Properties& p);

}  // namespace gasz::props
