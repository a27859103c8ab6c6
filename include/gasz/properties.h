// Properties: every thermodynamic property of one state (D, T) of a Helmholtz model
// (the detailed method, GERG-2008), in SI units of the vocabulary table.
#pragma once

namespace gasz {

// Reference state of U, H, S and G: each pure component as an ideal gas has h = 0 and
// s = 0 at 298.15 K and 0.101325 MPa. P and Z are the equation's own at (D, T): for a
// state given by (P, T) they differ from the given P and from P/(D R T) with the given
// P by at most the density search's tolerance.
struct Properties {
  double T = 0;       // K
  double P = 0;       // MPa, the equation's pressure at (D, T)
  double D = 0;       // mol/dm^3
  double Z = 0;       // -, the equation's Z at (D, T)
  double dPdD = 0;    // MPa dm^3/mol, at constant T
  double d2PdD2 = 0;  // MPa dm^6/mol^2, at constant T
  double dPdT = 0;    // MPa/K, at constant D
  double U = 0;       // J/mol, internal energy
  double H = 0;       // J/mol, enthalpy
  double S = 0;       // J/(mol K), entropy
  double G = 0;       // J/mol, Gibbs energy
  double Cv = 0;      // J/(mol K), isochoric heat capacity
  double Cp = 0;      // J/(mol K), isobaric heat capacity
  double W = 0;       // m/s, speed of sound
  double JT = 0;      // K/MPa, Joule-Thomson coefficient
  double kappa = 0;   // -, isentropic exponent (W^2 rho / P)
  double M = 0;       // g/mol, molar mass
};

}  // namespace gasz
