// properties_from_helmholtz: every thermodynamic property of one state from a Helmholtz
// model's alpha_0, alpha_r and their derivatives. Model-agnostic: the detailed method and
// GERG-2008 both call it, each with its own gas constant.
#pragma once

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

}  // namespace gasz::props
