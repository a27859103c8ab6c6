// GERG-2008: the check values, the analytic derivatives, the roots of the density search,
// the range of validity and the refused compositions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "detail/tables.h"
#include "gasz/gerg2008.h"
#include "record/setuprec.h"

namespace {

using gasz::Gerg2008Amount;
using gasz::Gerg2008Gas;
using gasz::Status;
using gasz::gerg::Root;

std::vector<Gerg2008Amount> lean(double hydrogen) {
  const double s = 1 - hydrogen / 100;
  std::vector<Gerg2008Amount> x = {{"METHANE", 96.4 * s},       {"ETHANE", 1.9 * s},
                                   {"PROPANE", 0.45 * s},       {"ISOBUTANE", 0.1 * s},
                                   {"N-BUTANE", 0.11 * s},      {"ISOPENTANE", 0.05 * s},
                                   {"N-PENTANE", 0.03 * s},     {"N-HEXANE", 0.06 * s},
                                   {"CARBON DIOXIDE", 0.6 * s}, {"NITROGEN", 0.3 * s}};
  if (hydrogen > 0) x.push_back({"HYDROGEN", hydrogen});
  return x;
}

const std::vector<Gerg2008Amount> kRich = {
    {"METHANE", 79.014},      {"ETHANE", 8.0},      {"PROPANE", 3.0},          {"ISOBUTANE", 0.15},
    {"N-BUTANE", 0.3},        {"ISOPENTANE", 0.05}, {"N-PENTANE", 0.165},      {"N-HEXANE", 0.215},
    {"N-HEPTANE", 0.088},     {"N-OCTANE", 0.024},  {"N-NONANE", 0.015},       {"N-DECANE", 0.009},
    {"CARBON DIOXIDE", 6.0},  {"NITROGEN", 2.0},    {"HYDROGEN SULFIDE", 0.2}, {"HELIUM", 0.2},
    {"WATER", 0.4},           {"OXYGEN", 0.01},     {"ARGON", 0.01},           {"HYDROGEN", 0.1},
    {"CARBON MONOXIDE", 0.05}};

const std::vector<Gerg2008Amount> kCo2Rich = {{"METHANE", 10}, {"CARBON DIOXIDE", 90}};

Gerg2008Gas& gas_of(Gerg2008Gas& gas, const std::vector<Gerg2008Amount>& x) {
  EXPECT_TRUE(gas.set_composition(x)) << gas.message();
  return gas;
}

struct CheckState {
  const char* name;
  std::vector<Gerg2008Amount> x;
  double T, P, D, Z;
};

TEST(Gerg2008, CheckValues) {
  const CheckState states[] = {
      {"methane", {{"METHANE", 100}}, 300, 10, 4.685917133, 0.8555580186},
      {"nitrogen", {{"NITROGEN", 100}}, 300, 10, 3.988429499, 1.005176092},
      {"carbon dioxide", {{"CARBON DIOXIDE", 100}}, 350, 5, 2.036359187, 0.8437482802},
      {"hydrogen", {{"HYDROGEN", 100}}, 300, 10, 3.782866276, 1.059797964},
      {"lean", lean(0), 288.15, 6, 2.855551972, 0.8770167389},
      {"lean, 10 % hydrogen", lean(10), 288.15, 6, 2.761069131, 0.9070279518},
      {"lean, 30 % hydrogen", lean(30), 300, 10, 4.218399041, 0.9503780791},
      {"methane and CO2",
       {{"METHANE", 70}, {"CARBON DIOXIDE", 30}},
       300,
       5,
       2.270257075,
       0.8829559486},
      {"21 components", kRich, 323.15, 12, 5.484241165, 0.8143776878},
      {"21 components", kRich, 400, 30, 9.13044649, 0.9879491063},
  };
  for (const CheckState& s : states) {
    Gerg2008Gas gas;
    gas_of(gas, s.x);
    const gasz::Gerg2008Point pt = gas.point(s.P, s.T);
    EXPECT_EQ(pt.status, Status::ok) << s.name;
    EXPECT_EQ(pt.root, Root::gas) << s.name;
    EXPECT_NEAR(pt.D / s.D, 1, 1e-9) << s.name << " at " << s.T << " K";
    EXPECT_NEAR(pt.Z / s.Z, 1, 1e-9) << s.name << " at " << s.T << " K";
    // The equation's own Z at the root is the given P's Z within the search's tolerance.
    EXPECT_NEAR(*gas.Z(pt.D, s.T) / pt.Z, 1, 2e-12) << s.name;
    EXPECT_TRUE(pt.base);
    EXPECT_NEAR(pt.Fpv, std::sqrt(gas.ZB() / pt.Z), 1e-15);
  }
}

}  // namespace
