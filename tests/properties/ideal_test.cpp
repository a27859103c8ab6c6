// The ideal-gas part: the reference state of every component on both bases, the
// temperature derivatives, and the heat capacities of the ideal gas.
#include "properties/ideal.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "properties/engine.h"

namespace gasz::props {
namespace {

// Kelvin and MPa. The factor 1000 used with kP0 below turns MPa into kPa, which over J/mol gives
// mol/l.
constexpr double kT0 = 298.15, kP0 = 0.101325;
constexpr IdealBasis kBases[] = {IdealBasis::detail, IdealBasis::gerg};

std::array<double, kIdealComponentCount> pure(int i) {
  std::array<double, kIdealComponentCount> x{};
  x[i] = 1;
  return x;
}

// A mixture of every component, with the largest share for methane.
std::array<double, kIdealComponentCount> all_components() {
  std::array<double, kIdealComponentCount> x{};
  double sum = 0;
  // The inner assignment stores the weight before it is added to the sum. Weights differ by
  // component, 1.1 at index 1 and 3.0 at index 20, so a swap of two components would change the
  // result.
  for (int i = 0; i < kIdealComponentCount; ++i) sum += x[i] = i == 0 ? 20.0 : 1.0 + 0.1 * i;
  for (double& v : x) v /= sum;
  return x;
}

// Empty residual derivatives leave only the ideal part, hence Z = 1. The molar mass is fixed at 16
// whatever the mixture, and the speed of sound check has to use the same number.
Properties ideal_gas(const std::array<double, kIdealComponentCount>& x, double D, double T,
                     IdealBasis b) {
  return properties_from_helmholtz(D, T, gas_constant(b), 16.0, ideal_mixture(x, D, T, b),
                                   ResidualDerivs{});
}

TEST(IdealGas, EveryPureComponentHasZeroEnthalpyAndEntropyAtTheReferenceState) {
  for (IdealBasis b : kBases) {
    const double R = gas_constant(b);
    // The density depends on the basis through R, so it is worked out for each one: about 101.325
    // / (8.314 * 298.15) = 0.0409 mol/l.
    const double D0 = kP0 * 1000 / (R * kT0);
    for (int i = 0; i < kIdealComponentCount; ++i) {
      SCOPED_TRACE(kIdealComponents[i].name);
      const Properties p = ideal_gas(pure(i), D0, kT0, b);
      EXPECT_NEAR(p.P, kP0, 1e-15);
      // The expected values are zero, so the tolerances are scaled by R T0 and R; for H that is
      // about 2.5e-6 J/mol.
      EXPECT_NEAR(p.H, 0, 1e-9 * R * kT0);
      EXPECT_NEAR(p.S, 0, 1e-9 * R);
    }
  }
}

TEST(IdealGas, RecomputedConstantsMatchThePublishedOnesWhereThoseHoldTheReferenceState) {
  // GERG-2008's published n0_1, n0_2 of methane, nitrogen and argon (Kunz and Wagner 2012).
  struct Published {
    int index;
    double n0_1, n0_2;
  };
  // n0_1 is a constant term and n0_2 multiplies the inverse temperature, so together they set the
  // zeros of entropy and enthalpy. Only the GERG basis is compared here.
  for (const Published& c :
       {Published{0, 19.597508817, -83.959667892}, Published{1, 11.083407489, -22.202102428},
        Published{20, 8.3166315, -4.9465026}}) {
    SCOPED_TRACE(kIdealComponents[c.index].name);
    EXPECT_NEAR(kIdealComponents[c.index].gerg.n0_1, c.n0_1, 1e-8);
    EXPECT_NEAR(kIdealComponents[c.index].gerg.n0_2, c.n0_2, 1e-8);
  }
}

TEST(IdealGas, TemperatureDerivativesMatchFiniteDifferences) {
  const auto x = all_components();
  for (IdealBasis b : kBases) {
    for (double T : {120.0, 300.0, 1500.0, 10000.0}) {
      SCOPED_TRACE(T);
      // A step in ln T is relative: at 300 K it moves T by 0.03 K, at 10000 K by 1 K.
      const double h = 1e-4;  // in ln T
      const double am = ideal_mixture(x, 1, T * std::exp(-h), b).a0;
      const double a0 = ideal_mixture(x, 1, T, b).a0;
      const double ap = ideal_mixture(x, 1, T * std::exp(h), b).a0;
      const IdealDerivs d = ideal_mixture(x, 1, T, b);
      // T d/dT = d/dlnT; T^2 d2/dT2 = d2/dlnT2 - d/dlnT.
      const double t = (ap - am) / (2 * h);
      const double tt = (ap - 2 * a0 + am) / (h * h) - t;
      EXPECT_NEAR(d.a0_t, t, 1e-7 * std::fabs(t));
      // The second difference divides by h * h = 1e-8, which magnifies rounding in a0 far more
      // than the first does, so this tolerance is a hundred times wider.
      EXPECT_NEAR(d.a0_tt, tt, 1e-5 * std::fabs(tt));
    }
  }
}

TEST(IdealGas, DensityEntersAsLnDAlone) {
  const auto x = all_components();
  const IdealDerivs a = ideal_mixture(x, 1, 300, IdealBasis::detail);
  const IdealDerivs c = ideal_mixture(x, 7.5, 300, IdealBasis::detail);
  EXPECT_DOUBLE_EQ(c.a0 - a.a0, std::log(7.5));
  // Density adds only a term free of T, so the temperature derivatives must be identical to the
  // last bit, not just close.
  EXPECT_EQ(c.a0_t, a.a0_t);
  EXPECT_EQ(c.a0_tt, a.a0_tt);
}

TEST(IdealGas, HeatCapacitiesOfMethaneAndTheIdealGasLaws) {
  for (IdealBasis b : kBases) {
    const double R = gas_constant(b);
    const Properties p = ideal_gas(pure(0), 0.04, 300, b);
    // Cp0 of methane at 300 K is about 35.7 J/(mol K).
    EXPECT_NEAR(p.Cp, 35.7, 0.1);
    EXPECT_NEAR(p.Cp - p.Cv, R, 1e-12 * R);
    EXPECT_DOUBLE_EQ(p.Z, 1);
    EXPECT_DOUBLE_EQ(p.kappa, p.Cp / p.Cv);
    // R T in J/mol over g/mol needs the factor 1000 to give m2/s2. With Cp near 35.7 the ratio is
    // about 1.304 and W about 451 m/s.
    EXPECT_DOUBLE_EQ(p.W * p.W, p.Cp / p.Cv * R * 300 * 1000 / 16.0);
    // Ideal-gas enthalpy depends on temperature alone, so the Joule-Thomson coefficient vanishes
    // and the tolerance has to be absolute.
    EXPECT_NEAR(p.JT, 0, 1e-14);
  }
}

TEST(IdealGas, ANegativeFractionGivesNoNumber) {
  auto x = pure(0);
  // The fractions still add up to 1, so the NaN is owed to the negative share and not to a wrong
  // total.
  x[1] = -0.01;
  x[0] = 1.01;
  EXPECT_TRUE(std::isnan(ideal_mixture(x, 1, 300, IdealBasis::detail).a0));
}

}  // namespace
}  // namespace gasz::props
