// summation and kQuantities: the results of the summation method and their uncertainties.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "gasz/heating.h"
#include "heating/tables.h"

namespace gasz::heating {

using tables::kConstants;
using tables::kTable;

// Computes heating values, densities, Wobbe indices and related results of a gas from its
// composition, with optional standard uncertainties. summation checks the inputs, forms the
// mole-fraction sums in Parts and derives each result from them. If uncertainties are given, it
// then passes each result through sensitivity and variance, using the same Parts. This list names
// the Result members for callers; a new quantity needs an entry here, a value in summation and a
// row of exponents in its propagation table.
const std::array<Quantity, 14> kQuantities = {{
    {"GCV", "MJ/m^3", "volumetric gross calorific value, real gas", &Result::GCV},
    {"NCV", "MJ/m^3", "volumetric net calorific value, real gas", &Result::NCV},
    {"GCVmol", "kJ/mol", "molar gross calorific value", &Result::GCVmol},
    {"NCVmol", "kJ/mol", "molar net calorific value", &Result::NCVmol},
    {"GCVmass", "MJ/kg", "mass gross calorific value", &Result::GCVmass},
    {"NCVmass", "MJ/kg", "mass net calorific value", &Result::NCVmass},
    {"Zref", "-", "compression factor at the metering reference", &Result::Zref},
    {"rhoref", "kg/m^3", "density, real gas", &Result::rhoref},
    {"rhoref0", "kg/m^3", "density, ideal gas", &Result::rhoref0},
    {"RDref", "-", "relative density, real gas", &Result::RDref},
    {"RDref0", "-", "relative density, ideal gas", &Result::RDref0},
    {"WI", "MJ/m^3", "gross Wobbe index", &Result::WI},
    {"WInet", "MJ/m^3", "net Wobbe index", &Result::WInet},
    {"Mref", "g/mol", "molar mass", &Result::Mref},
}};

namespace {

constexpr double kSelect = 0.01;           // K: how near a table temperature selects it
constexpr double kPmin = 90, kPmax = 110;  // kPa
constexpr double kZmin = 0.9;

// Ten significant digits hide the binary rounding left by subtracting 273.15 from a temperature in
// kelvin.
std::string printed(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", x);
  return buf;
}

template <std::size_t N>
int column(double T, const std::array<double, N>& kelvin) {
  for (std::size_t i = 0; i < N; ++i)
    if (std::fabs(T - kelvin[i]) <= kSelect) return static_cast<int>(i);
  return -1;
}

template <std::size_t N>
std::string listed(const std::array<std::string_view, N>& labels) {
  std::string s;
  for (std::size_t i = 0; i < N; ++i) {
    // The last label is joined with " or " and the others with commas, giving "a, b or c".
    if (i > 0) s += i + 1 == N ? " or " : ", ";
    s += labels[i];
  }
  return s + " °C";
}

Outcome refuse(Status s, std::string message) { return {s, std::move(message)}; }

// The partial derivatives of one result with respect to every input that carries an
// uncertainty: the amounts (correlated among themselves) and the table values and
// constants (independent).
struct Sensitivity {
  Amounts x{}, Hc{}, s{};
  std::array<double, tables::kElements> A{};
  double L = 0, R = 0, M_air = 0, Z_air = 0;
};

// What every result is made of, and the derivatives of those parts.
struct Parts {
  Amounts x{};
  double S = 0, Z = 0, M = 0, HG = 0, HN = 0, hydrogen = 0;  // hydrogen: sum x_j h_j / 2
  double p2 = 0, ratio = 0, T2 = 0, L = 0, Z_air = 0;        // ratio = p2 / p0
  std::array<double, tables::kElements> atoms{};             // sum x_j n_je
};

// Y = H^a M^b Z^c R^d M_air^e Z_air^f times a constant, H the gross or net molar value;
// Y1 is Y with H = 1 (a = 1), so a gas without heating value still has derivatives.
struct Powers {
  int a;
  double b, c, d, e, f;
};

// Applies the chain rule to the power product: a factor Q with exponent q contributes Y * q * dQ /
// Q. The heating value is the exception, entering through Y1 so that nothing is divided by H. Y
// must be the result already computed from the same g, and net must match the H used in it.
Sensitivity sensitivity(const Parts& g, bool net, const Powers& k, double Y, double Y1, int t1,
                        int t2) {
  Sensitivity d;
  const double aY = k.a * Y1;
  for (int j = 0; j < kComponents; ++j) {
    const tables::Component& c = kTable[j];
    // The net value loses L for every two hydrogen atoms, so its derivative loses L * atoms / 2 as
    // well.
    const double dH = net ? c.Hc[t1] - g.L * c.atoms[1] / 2 : c.Hc[t1];
    // Follows from Z = 1 - ratio * S^2 with S the sum of x_j s_j: the derivative is -2 * ratio * S
    // times s_j for an amount, or times x_j for a table value s_j.
    const double dZ_dx = -2 * g.ratio * g.S * c.s[t2];
    const double dZ_ds = -2 * g.ratio * g.S * g.x[j];
    d.x[j] = aY * dH + Y * (k.b * c.M / g.M + k.c * dZ_dx / g.Z);
    d.Hc[j] = aY * g.x[j];
    d.s[j] = Y * k.c * dZ_ds / g.Z;
  }
  // M is linear in the atomic masses, so its derivative by one of them is the mean number of those
  // atoms per molecule.
  for (int e = 0; e < tables::kElements; ++e) d.A[e] = Y * k.b * g.atoms[e] / g.M;
  d.L = net ? -aY * g.hydrogen : 0;
  d.R = Y * k.d / kConstants.R;
  d.M_air = Y * k.e / kConstants.M_air;
  // g.Z_air is the table value carried to p2, 1 - ratio * (1 - Z), which is why the derivative by
  // the table value has the factor ratio.
  d.Z_air = Y * k.f * g.ratio / g.Z_air;
  return d;
}

// u^2 of a result: the amounts' part with their correlations, the rest independent.
// False when a correlation matrix that is not positive semi-definite makes it negative.
bool variance(const Sensitivity& d, const Gas& gas, double scale, double& v) {
  double sum = 0, size = 0;
  const Amounts& u = *gas.u;
  for (int i = 0; i < kComponents; ++i) {
    // The uncertainties come in the unit of the amounts, so dividing by their sum turns them into
    // mole fractions: 0.1 in a gas that adds up to 100 becomes 0.001.
    const double ci = d.x[i] * (u[i] / scale);
    if (ci == 0) continue;
    for (int k = 0; k < kComponents; ++k) {
      // Without a matrix the identity is used, which leaves the plain sum of squares.
      const double r = gas.r ? (*gas.r)[i][k] : (i == k ? 1.0 : 0.0);
      const double term = ci * (d.x[k] * (u[k] / scale)) * r;
      sum += term;
      size += std::fabs(term);
    }
  }
  if (sum < 0) {
    // Rounding can push a sum that should be 0 slightly below it, so the limit is relative to the
    // size of the terms. With size 4, a sum of -1e-12 is taken as 0 and one of -1e-11 is refused.
    if (sum < -1e-12 * size) return false;
    sum = 0;
  }
  double table = 0;
  for (int j = 0; j < kComponents; ++j) {
    const double h = d.Hc[j] * kTable[j].u_Hc, s = d.s[j] * kTable[j].u_s;
    table += h * h + s * s;
  }
  for (int e = 0; e < tables::kElements; ++e) {
    const double a = d.A[e] * kConstants.u_A[e];
    table += a * a;
  }
  const double L = d.L * kConstants.u_L, R = d.R * kConstants.u_R;
  const double Ma = d.M_air * kConstants.u_M_air, Za = d.Z_air * kConstants.u_Z_air;
  v = sum + table + L * L + R * R + Ma * Ma + Za * Za;
  return true;
}

}  // namespace

// Clears out first and clears it again if the propagation fails, so a failed call never leaves
// partial results. The amounts may be on any scale, fractions or percents, but gas.u must be on
// the same one.
Outcome summation(const Gas& gas, const Conditions& at, Result& out) {
  out = {};
  const int t1 = column(at.combustion_T, tables::kCombustionKelvin);
  if (t1 < 0)
    return refuse(Status::combustion_T,
                  "the combustion reference temperature " + printed(at.combustion_T) + " K (" +
                      printed(at.combustion_T - 273.15) + " °C) is not one of " +
                      listed(tables::kCombustionLabels));
  const int t2 = column(at.metering_T, tables::kMeteringKelvin);
  if (t2 < 0)
    return refuse(Status::metering_T, "the metering reference temperature " +
                                          printed(at.metering_T) + " K (" +
                                          printed(at.metering_T - 273.15) + " °C) is not one of " +
                                          listed(tables::kMeteringLabels));
  // MPa to kPa: 0.101325 becomes 101.325. The negated range test below also refuses NaN.
  const double p2 = at.metering_P * 1000;
  if (!(p2 >= kPmin && p2 <= kPmax))
    return refuse(Status::metering_P, "the metering reference pressure " + printed(p2) +
                                          " kPa is outside 90 to 110 kPa");

  double sum = 0;
  for (int j = 0; j < kComponents; ++j) {
    const double a = gas.amount[j];
    if (!std::isfinite(a) || a < 0)
      return refuse(Status::amount, "the amount of " + std::string(kTable[j].name) +
                                        " must be a number of 0 or more");
    sum += a;
  }
  // Finite amounts can still overflow when added, hence the second test and its own message.
  if (!(sum > 0) || !std::isfinite(sum))
    return refuse(Status::empty,
                  std::string("the amounts of the gas add up to ") + (sum > 0 ? "too much" : "0"));
  if (gas.u) {
    for (int j = 0; j < kComponents; ++j) {
      const double u = (*gas.u)[j];
      if (!std::isfinite(u) || u < 0)
        return refuse(Status::uncertainty, "the uncertainty of " + std::string(kTable[j].name) +
                                               " must be a number of 0 or more");
    }
  }
  // The matrix is checked here whatever its source, because a caller can fill one without
  // read_correlation. These tests do not establish that it is positive semi-definite; variance
  // notices that only when a result's variance comes out negative.
  if (gas.r) {
    const Correlation& r = *gas.r;
    for (int i = 0; i < kComponents; ++i)
      for (int k = 0; k < kComponents; ++k) {
        const bool fine =
            i == k ? r[i][k] == 1
                   : std::isfinite(r[i][k]) && std::fabs(r[i][k]) <= 1 && r[i][k] == r[k][i];
        if (!fine)
          return refuse(Status::correlation, "the correlation of " + std::string(kTable[i].name) +
                                                 " and " + std::string(kTable[k].name) +
                                                 " is not a correlation coefficient");
      }
  }

  Parts g;
  g.p2 = p2;
  g.ratio = p2 / kConstants.p0;
  // The table's own temperature replaces the caller's, so every input within the selection
  // tolerance gives identical results.
  g.T2 = tables::kMeteringKelvin[t2];
  g.L = kConstants.L[t1];
  for (int j = 0; j < kComponents; ++j) g.x[j] = gas.amount[j] / sum;
  double h = 0;
  for (int j = 0; j < kComponents; ++j) {
    const tables::Component& c = kTable[j];
    g.S += g.x[j] * c.s[t2];
    g.M += g.x[j] * c.M;
    g.HG += g.x[j] * c.Hc[t1];
    h += g.x[j] * c.atoms[1];
    for (int e = 0; e < tables::kElements; ++e) g.atoms[e] += g.x[j] * c.atoms[e];
  }
  // With S = 0.05 and ratio 1 this gives 1 - 0.0025 = 0.9975. S must be complete before it is
  // squared, so this cannot move into the loop.
  g.Z = 1 - g.ratio * (g.S * g.S);
  if (!(g.Z > kZmin))
    return refuse(Status::compression, "the compression factor at the metering reference is " +
                                           printed(g.Z) +
                                           ": the summation method needs more than 0.9");
  g.hydrogen = h / 2;
  // Combustion makes one water molecule from two hydrogen atoms. Methane with its four atoms
  // therefore has a net value 2 * L below the gross one.
  g.HN = g.HG - g.L * h / 2;
  g.Z_air = 1 - g.ratio * (1 - kConstants.Z_air[t2]);

  const double RT = kConstants.R * g.T2;
  const double G0 = g.M / kConstants.M_air;
  const double G = G0 * g.Z_air / g.Z;
  const double rho0 = p2 * g.M / RT;
  // With p2 in kPa and R in J/(mol K), p2 / RT is in kmol/m^3, so kJ/mol turns into MJ/m^3 without
  // a further factor. Dividing by Z makes it a real-gas volume.
  const auto volumetric = [&](double H) { return H * p2 / RT / g.Z; };
  const auto wobbe = [&](double H) { return volumetric(H) / std::sqrt(G); };

  out.sum = sum;
  out.combustion_label = tables::kCombustionLabels[t1];
  out.metering_label = tables::kMeteringLabels[t2];
  out.T2 = g.T2;
  out.p2 = p2;
  out.Mref.value = g.M;
  out.Zref.value = g.Z;
  out.GCVmol.value = g.HG;
  out.NCVmol.value = g.HN;
  out.GCVmass.value = g.HG / g.M;
  out.NCVmass.value = g.HN / g.M;
  out.GCV.value = volumetric(g.HG);
  out.NCV.value = volumetric(g.HN);
  out.rhoref0.value = rho0;
  out.rhoref.value = rho0 / g.Z;
  out.RDref0.value = G0;
  out.RDref.value = G;
  out.WI.value = wobbe(g.HG);
  out.WInet.value = wobbe(g.HN);
  // Without uncertainties the values are complete here, and has_u is not set.
  if (!gas.u) return {};

  // Each result as a product of powers of its parts; the exponents are those of
  // the standard's propagation.
  struct Propagated {
    Value Result::*value;
    bool net;
    Powers k;
    double Y1;
  };
  // The exponents must match the formulas above. For WI, H * p2 / (R * T2 * Z) is divided by the
  // root of M * Z_air / (M_air * Z), so Z gets -1 + 0.5 = -0.5, M and Z_air get -0.5, and M_air
  // gets 0.5. Y1 is 0 where H does not enter.
  const Propagated rows[] = {
      {&Result::Mref, false, {0, 1, 0, 0, 0, 0}, 0},
      {&Result::Zref, false, {0, 0, 1, 0, 0, 0}, 0},
      {&Result::GCVmol, false, {1, 0, 0, 0, 0, 0}, 1},
      {&Result::NCVmol, true, {1, 0, 0, 0, 0, 0}, 1},
      {&Result::GCVmass, false, {1, -1, 0, 0, 0, 0}, 1 / g.M},
      {&Result::NCVmass, true, {1, -1, 0, 0, 0, 0}, 1 / g.M},
      {&Result::GCV, false, {1, 0, -1, -1, 0, 0}, volumetric(1)},
      {&Result::NCV, true, {1, 0, -1, -1, 0, 0}, volumetric(1)},
      {&Result::rhoref, false, {0, 1, -1, -1, 0, 0}, 0},
      {&Result::rhoref0, false, {0, 1, 0, -1, 0, 0}, 0},
      {&Result::RDref, false, {0, 1, -1, 0, -1, 1}, 0},
      {&Result::RDref0, false, {0, 1, 0, 0, -1, 0}, 0},
      {&Result::WI, false, {1, -0.5, -0.5, -1, 0.5, -0.5}, wobbe(1)},
      {&Result::WInet, true, {1, -0.5, -0.5, -1, 0.5, -0.5}, wobbe(1)},
  };
  for (const Propagated& p : rows) {
    Value& v = out.*p.value;
    double var = 0;
    if (!variance(sensitivity(g, p.net, p.k, v.value, p.Y1, t1, t2), gas, sum, var)) {
      // Earlier rows have already stored their u, so the whole result is dropped, values included.
      out = {};
      return refuse(Status::correlation,
                    "the correlation matrix is not positive semi-definite: it makes the "
                    "variance of the results negative");
    }
    // Very large uncertainties can overflow when squared; an infinite or NaN variance is refused
    // rather than reported.
    if (!std::isfinite(var)) {
      out = {};
      return refuse(Status::uncertainty, "the uncertainties are too large to propagate");
    }
    v.u = std::sqrt(var);
  }
  out.has_u = true;
  return {};
}

}  // namespace gasz::heating
