// ResidualDerivs, IdealDerivs: the Helmholtz energy of a model at one state (D, T) and
// fixed composition, in the scaled form every property is built from. The detailed
// method and GERG-2008 both hand their Helmholtz energy over in this form, so the
// formulas that turn it into P, H, S, Cp, W ... are written once.
#pragma once

namespace gasz::props {

// The reduced residual Helmholtz energy alpha_r = a_r / (R T) and its derivatives, each
// scaled by the matching powers of D and T so that all are dimensionless and of order one.
// For a reduced-variable model (delta = D / rho_r, tau = T_r / T): D d/dD = delta d/ddelta,
// T d/dT = -tau d/dtau, T^2 d2/dT2 = tau^2 d2/dtau2 + 2 tau d/dtau,
// D T d2/dDdT = -delta tau d2/ddelta dtau.
struct ResidualDerivs {
  double ar = 0;      // alpha_r
  double ar_d = 0;    // D dalpha_r/dD            (Z = 1 + ar_d)
  double ar_dd = 0;   // D^2 d2alpha_r/dD2
  double ar_ddd = 0;  // D^3 d3alpha_r/dD3        (for d2P/dD2)
  double ar_t = 0;    // T dalpha_r/dT
  double ar_tt = 0;   // T^2 d2alpha_r/dT2
  double ar_dt = 0;   // D T d2alpha_r/dDdT
};

// The reduced ideal-gas Helmholtz energy alpha_0 = a_0 / (R T) of the mixture,
// sum x_i [alpha_0i(D, T) + ln x_i], and its temperature derivatives. Its density
// dependence is ln D alone, so D dalpha_0/dD = 1 and D^2 d2alpha_0/dD2 = -1 need no fields.
struct IdealDerivs {
  double a0 = 0;     // alpha_0
  double a0_t = 0;   // T dalpha_0/dT
  double a0_tt = 0;  // T^2 d2alpha_0/dT2
};

}  // namespace gasz::props
