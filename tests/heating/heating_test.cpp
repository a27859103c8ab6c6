// The summation method: the standard's worked examples, reference conditions, the
// normalization, correlations and the refusals; the correlation matrix reader.
#include "gasz/heating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gasz/parse.h"

namespace {

namespace h = gasz::heating;

struct Named {
  const char* name;
  double x, u;
};

h::Gas gas_of(const std::vector<Named>& items, bool with_u = true) {
  h::Gas g;
  h::Amounts u{};
  for (const Named& n : items) {
    const std::optional<int> r = h::row_of(n.name);
    EXPECT_TRUE(r) << n.name;
    g.amount[*r] = n.x;
    u[*r] = n.u;
  }
  if (with_u) g.u = u;
  return g;
}

constexpr double C(double t) { return 273.15 + t; }

// Annex D, Example 1 (15/15 degC) and Example 2 (15.55/15.55 degC, with water).
const std::vector<Named> kExample1 = {{"methane", 0.933212, 0.000346},
                                      {"ethane", 0.025656, 0.000243},
                                      {"propane", 0.015368, 0.000148},
                                      {"nitrogen", 0.010350, 0.000195},
                                      {"carbon dioxide", 0.015414, 0.000111}};
const std::vector<Named> kExample2 = {{"methane", 0.931819, 0.000350},
                                      {"ethane", 0.025618, 0.000243},
                                      {"nitrogen", 0.010335, 0.000195},
                                      {"carbon dioxide", 0.015391, 0.000111},
                                      {"water", 0.016837, 0.000162}};

// A published figure and the half unit of its last digit.
void expect_printed(double got, const char* printed, const char* what) {
  const std::string s = printed;
  const std::size_t point = s.find('.');
  const int digits = point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
  EXPECT_NEAR(got, std::stod(s), 0.5 * std::pow(10.0, -digits)) << what << " " << printed;
}

struct Example {
  const char* name;
  const std::vector<Named>* gas;
  double T;  // combustion and metering, K
  const char *M, *Z, *Hc, *u_Hc, *Hm, *u_Hm, *Hv, *u_Hv;
};

TEST(Summation, AnnexDExamples) {
  const Example examples[] = {
      {"Example 1", &kExample1, C(15), "17.388430", "0.99776224", "906.179959", "0.615609872",
       "52.113961", "0.024301", "38.410611", "0.026267"},
      // 15.55 degC is 60 F, (60 + 459.67) / 1.8 K.
      {"Example 2", &kExample2, (60 + 459.67) / 1.8, "16.989170", "0.9975690", "871.443916",
       "0.522493911", "51.294085", "0.025938", "36.874304", "0.022289"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    h::Result r;
    const h::Outcome o = h::summation(gas_of(*e.gas), {e.T, e.T, 0.101325}, r);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_TRUE(r.has_u);
    expect_printed(r.Mref.value, e.M, "M");
    expect_printed(r.Zref.value, e.Z, "Z");
    expect_printed(r.GCVmol.value, e.Hc, "Hc");
    expect_printed(r.GCVmol.u, e.u_Hc, "u(Hc)");
    expect_printed(r.GCVmass.value, e.Hm, "Hm");
    expect_printed(r.GCVmass.u, e.u_Hm, "u(Hm)");
    expect_printed(r.GCV.value, e.Hv, "Hv");
    expect_printed(r.GCV.u, e.u_Hv, "u(Hv)");
  }
}

// The quantities the examples do not print follow from the printed ones by their
// definitions: p M / (R T), the air's Z at p0 and the Wobbe index from H / sqrt(G).
TEST(Summation, DerivedQuantitiesOfExample1) {
  h::Result r;
  ASSERT_TRUE(h::summation(gas_of(kExample1), {}, r).ok());
  const double R = 8.3144621, T = 288.15, p = 101.325, Mair = 28.96546, Zair = 0.999595;
  EXPECT_NEAR(r.rhoref0.value, p * 17.388430 / (R * T), 1e-6);
  EXPECT_NEAR(r.rhoref.value, r.rhoref0.value / 0.99776224, 1e-6);
  EXPECT_NEAR(r.RDref0.value, 17.388430 / Mair, 1e-7);
  EXPECT_NEAR(r.RDref.value, 17.388430 / Mair * Zair / 0.99776224, 1e-7);
  EXPECT_NEAR(r.WI.value, 38.410611 / std::sqrt(r.RDref.value), 1e-5);
  // Net: water of combustion 2 mol per mol of methane, 3 of ethane, 4 of propane.
  const double hydrogen = 0.933212 * 2 + 0.025656 * 3 + 0.015368 * 4;
  EXPECT_NEAR(r.NCVmol.value, 906.179959 - 44.431 * hydrogen, 1e-6);
  EXPECT_NEAR(r.WInet.value / r.WI.value, r.NCVmol.value / r.GCVmol.value, 1e-15);
  EXPECT_NEAR(r.NCVmass.value * r.Mref.value, r.NCVmol.value, 1e-9);
  EXPECT_EQ(r.sum, 1.0);
  // A relative uncertainty of a ratio of powers is below the sum of its parts.
  EXPECT_GT(r.WI.u, 0);
  EXPECT_LT(r.WI.u / r.WI.value, r.GCV.u / r.GCV.value + 0.5 * r.RDref.u / r.RDref.value);
}

// 25/0 degC against 15/15 degC: the molar value moves by the table differences (Hc at 25
// minus Hc at 15: methane -0.93, ethane -1.45, propane -1.93 kJ/mol) and the volumetric
// value by p / (Z T) on top of it.
TEST(Summation, ReferenceConditionsScale) {
  const h::Gas g = gas_of(kExample1, false);
  h::Result a, b;
  ASSERT_TRUE(h::summation(g, {C(15), C(15), 0.101325}, a).ok());
  ASSERT_TRUE(h::summation(g, {C(25), C(0), 0.101325}, b).ok());
  EXPECT_EQ(a.combustion_label, "15");
  EXPECT_EQ(b.combustion_label, "25");
  EXPECT_EQ(b.metering_label, "0");
  EXPECT_FALSE(b.has_u);
  const double drop = 0.933212 * 0.93 + 0.025656 * 1.45 + 0.015368 * 1.93;
  EXPECT_NEAR(a.GCVmol.value - b.GCVmol.value, drop, 1e-9);
  const double scale =
      (b.GCVmol.value / a.GCVmol.value) * (a.Zref.value * C(15)) / (b.Zref.value * C(0));
  EXPECT_NEAR(b.GCV.value / a.GCV.value, scale, 1e-14);
  // Z at 0 degC below Z at 15: the summation factors grow as the gas cools.
  EXPECT_LT(b.Zref.value, a.Zref.value);
  // At another metering pressure Z and the volumetric value follow the same law.
  h::Result c;
  ASSERT_TRUE(h::summation(g, {C(15), C(15), 0.110}, c).ok());
  EXPECT_NEAR(1 - c.Zref.value, (1 - a.Zref.value) * 110 / 101.325, 1e-15);
  EXPECT_NEAR(c.GCV.value / a.GCV.value, (110 / 101.325) * a.Zref.value / c.Zref.value, 1e-14);
}

TEST(Summation, TableTemperatureWithinAHundredthOfAKelvin) {
  const h::Gas g = gas_of(kExample2, false);
  h::Result sixty, label, off;
  ASSERT_TRUE(h::summation(g, {(60 + 459.67) / 1.8, (60 + 459.67) / 1.8, 0.101325}, sixty).ok());
  ASSERT_TRUE(h::summation(g, {C(15.55), C(15.55), 0.101325}, label).ok());
  EXPECT_EQ(sixty.metering_label, "15.55");
  EXPECT_EQ(label.GCV.value, sixty.GCV.value);  // both computed at 60 F exactly
  EXPECT_EQ(label.T2, (60 + 459.67) / 1.8);
  // As the front ends read them.
  gasz::parse::Error err;
  const double F60 = *gasz::parse::value("60F", gasz::parse::Quantity::T, err);
  const double C1555 = *gasz::parse::value("15.55C", gasz::parse::Quantity::T, err);
  h::Result typed;
  ASSERT_TRUE(h::summation(g, {C1555, F60, 0.101325}, typed).ok());
  EXPECT_EQ(typed.combustion_label, "15.55");
  EXPECT_EQ(typed.GCV.value, sixty.GCV.value);
  EXPECT_FALSE(h::summation(g, {C(15.55) - 0.0111, C(15), 0.101325}, off).ok());
  EXPECT_TRUE(h::summation(g, {C(20) + 0.0099, C(20) - 0.0099, 0.101325}, off).ok());
}

// Amounts in percent and their uncertainties in percent: the same results, the sum reported.
TEST(Summation, NormalizesAmountsAndTheirUncertainties) {
  std::vector<Named> percent = kExample1;
  for (Named& n : percent) n.x *= 200, n.u *= 200;  // twice the gas: 200 %
  h::Result a, b;
  ASSERT_TRUE(h::summation(gas_of(kExample1), {}, a).ok());
  ASSERT_TRUE(h::summation(gas_of(percent), {}, b).ok());
  EXPECT_NEAR(b.sum, 200, 1e-12);
  for (const h::Quantity& q : h::kQuantities) {
    EXPECT_NEAR((b.*q.value).value, (a.*q.value).value, 1e-13 * (a.*q.value).value) << q.name;
    EXPECT_NEAR((b.*q.value).u, (a.*q.value).u, 1e-12 * (a.*q.value).u) << q.name;
  }
}

// Full correlation of two amounts adds 2 c1 c2 u1 u2 to the variance, c = dY/dx; for the
// molar mass c_j = M_j.
TEST(Summation, CorrelatedAmounts) {
  const std::vector<Named> gas = {{"methane", 0.9, 0.002}, {"ethane", 0.1, 0.001}};
  h::Gas g = gas_of(gas);
  h::Result plain, correlated;
  ASSERT_TRUE(h::summation(g, {}, plain).ok());
  h::Correlation r{};
  for (int i = 0; i < h::kComponents; ++i) r[i][i] = 1;
  const int m = *h::row_of("methane"), e = *h::row_of("ethane");
  r[m][e] = r[e][m] = 1;
  g.r = r;
  ASSERT_TRUE(h::summation(g, {}, correlated).ok());
  const double extra = 2 * 16.04246 * 30.06904 * 0.002 * 0.001;
  EXPECT_NEAR(correlated.Mref.u * correlated.Mref.u - plain.Mref.u * plain.Mref.u, extra, 1e-12);

  // Three amounts pairwise anticorrelated: no such matrix; the variance would be negative.
  const std::vector<Named> three = {{"methane", 0.8, 0.01 / 16.04246},
                                    {"ethane", 0.1, 0.01 / 30.06904},
                                    {"propane", 0.1, 0.01 / 44.09562}};
  h::Gas bad = gas_of(three);
  h::Correlation anti{};
  for (int i = 0; i < h::kComponents; ++i) anti[i][i] = 1;
  const int p = *h::row_of("propane");
  anti[m][e] = anti[e][m] = anti[m][p] = anti[p][m] = anti[e][p] = anti[p][e] = -1;
  bad.r = anti;
  h::Result none;
  EXPECT_EQ(h::summation(bad, {}, none).status, h::Status::correlation);
}

TEST(Summation, Refusals) {
  const h::Gas natural = gas_of(kExample1);
  h::Gas negative = natural, nan_amount = natural, empty, bad_u = natural, bad_r = natural;
  negative.amount[*h::row_of("ethane")] = -0.001;
  nan_amount.amount[*h::row_of("ethane")] = std::nan("");
  (*bad_u.u)[*h::row_of("propane")] = -1e-4;
  h::Correlation r{};
  r[0][0] = 1;  // every other diagonal 0
  bad_r.r = r;
  struct Case {
    const char* what;
    h::Gas gas;
    h::Conditions at;
    h::Status status;
    const char* says;
  } cases[] = {
      {"combustion at 10 C",
       natural,
       {C(10), C(15), 0.101325},
       h::Status::combustion_T,
       "0, 15, 15.55, 20 or 25 °C"},
      {"metering at 25 C",
       natural,
       {C(15), C(25), 0.101325},
       h::Status::metering_T,
       "0, 15, 15.55 or 20 °C"},
      {"metering at 10 C", natural, {C(15), C(10), 0.101325}, h::Status::metering_T, "283.15 K"},
      {"120 kPa", natural, {C(15), C(15), 0.120}, h::Status::metering_P, "120 kPa"},
      {"89.9 kPa", natural, {C(15), C(15), 0.0899}, h::Status::metering_P, "90 to 110 kPa"},
      {"NaN pressure", natural, {C(15), C(15), std::nan("")}, h::Status::metering_P, "kPa"},
      {"negative amount", negative, {}, h::Status::amount, "ethane"},
      {"NaN amount", nan_amount, {}, h::Status::amount, "ethane"},
      {"no gas", empty, {}, h::Status::empty, "add up to 0"},
      {"negative uncertainty", bad_u, {}, h::Status::uncertainty, "propane"},
      {"diagonal not 1", bad_r, {}, h::Status::correlation, "not a correlation"},
      {"n-heptane, Z 0.87", gas_of({{"n-heptane", 1, 0}}), {}, h::Status::compression, "0.9"},
      {"n-hexane at 0 C, Z 0.89",
       gas_of({{"n-hexane", 1, 0}}),
       {C(0), C(0), 0.101325},
       h::Status::compression,
       "0.9"},
  };
  for (const Case& c : cases) {
    h::Result out;
    out.sum = 7;
    const h::Outcome o = h::summation(c.gas, c.at, out);
    EXPECT_EQ(o.status, c.status) << c.what << ": " << o.message;
    EXPECT_NE(o.message.find(c.says), std::string::npos) << c.what << ": " << o.message;
    EXPECT_EQ(out.sum, 0) << c.what;
  }
  // n-hexane at 15 C, Z = 1 - 0.3001^2 = 0.90994: inside the method.
  h::Result hexane;
  EXPECT_TRUE(h::summation(gas_of({{"n-hexane", 1, 0}}), {}, hexane).ok());
  EXPECT_NEAR(hexane.Zref.value, 1 - 0.3001 * 0.3001, 1e-15);
}

TEST(Uncertainties, ReadByNameNotNormalized) {
  h::Amounts u;
  std::string why;
  ASSERT_TRUE(h::read_uncertainties("methane=0.03, C2H6: 0.02; n_butane=0", u, why)) << why;
  EXPECT_EQ(u[*h::row_of("methane")], 0.03);
  EXPECT_EQ(u[*h::row_of("ethane")], 0.02);
  EXPECT_EQ(u[*h::row_of("propane")], 0);
  for (const char* bad : {"methane=-0.1", "methane=0.1, CH4=0.2", "marsh gas=0.1", "methane",
                          "methane=1e999", "ethane=x"})
    EXPECT_FALSE(h::read_uncertainties(bad, u, why)) << bad;
}

TEST(Correlation, ReadsASquareTableByName) {
  h::Correlation r;
  std::string why;
  const char* csv =
      "component,methane,\"carbon dioxide\",N2\r\n"
      "N2, -0.25, 0.5, 1\r\n"
      "\n"
      "methane,1,,-0.25\r\n"
      "carbon dioxide,0,1,0.5\r\n";
  ASSERT_TRUE(h::read_correlation(csv, r, why)) << why;
  const int m = *h::row_of("methane"), n = *h::row_of("nitrogen"), c = *h::row_of("CO2"),
            e = *h::row_of("ethane");
  EXPECT_EQ(r[m][n], -0.25);
  EXPECT_EQ(r[c][n], 0.5);
  EXPECT_EQ(r[m][c], 0);
  EXPECT_EQ(r[e][e], 1);  // not named: uncorrelated
  EXPECT_EQ(r[e][m], 0);
  EXPECT_EQ(r[n][n], 1);
}

TEST(Correlation, Refusals) {
  const struct {
    const char* csv;
    const char* says;
  } cases[] = {
      {"", "empty"},
      {",methane,ethane\nmethane,1,0.1\n", "names 2 components, its rows 1"},
      {",methane,ethane\nmethane,1,0.1\nethane,0.2,1\n", "reverse pair"},
      {",methane,ethane\nmethane,1,0.1\nethane,0.1,0.9\n", "itself must be 1"},
      {",methane,ethane\nmethane,1,1.5\nethane,1.5,1\n", "\"1.5\" is not a correlation"},
      {",methane,ethane\nmethane,1,x\nethane,0,1\n", "\"x\""},
      {",methane,ethane\nmethane,1\nethane,0,1\n", "line 2: a row needs 3 cells"},
      {",methane,marsh gas\n", "unknown component \"marsh gas\""},
      {",methane,CH4\n", "named twice"},
      {",methane,ethane\nmethane,1,0\npropane,0,1\n", "line 3: component propane is not"},
      {",methane,ethane\nmethane,1,0\nmethane,1,0\n", "two rows"},
      {",\"methane,ethane\n", "not closed"},
  };
  for (const auto& c : cases) {
    h::Correlation r;
    std::string why;
    EXPECT_FALSE(h::read_correlation(c.csv, r, why)) << c.csv;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.csv << " -> " << why;
  }
}

}  // namespace
