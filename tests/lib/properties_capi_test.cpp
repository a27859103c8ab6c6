// The properties through the C interface: the values of the C++ call, and each status
// with nothing written for a failure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "gasz/detail.h"
#include "gasz/gasz.h"
#include "tests/support/capi.h"

namespace {

using gasz::testing::Handle;

// A detailed handle with a gas when percent holds one; any other kind, or no gas, bare.
Handle gas(gasz_kind kind, std::array<double, 21> percent = {}) {
  if (kind == GASZ_DETAILED && percent[0] + percent[12] > 0)
    return gasz::testing::with_composition(kind, percent);
  return gasz::testing::create(kind);
}

constexpr std::array<double, 21> kMethane = {100};
std::array<double, 21> carbon_dioxide() {
  std::array<double, 21> x{};
  x[12] = 100;
  return x;
}

TEST(CapiProperties, TheValuesOfTheCppCall) {
  Handle m = gas(GASZ_DETAILED, kMethane);
  gasz_properties c{};
  ASSERT_EQ(gasz_properties_pt(m.get(), 10, 300, &c), GASZ_OK);
  gasz::DetailedGas g;
  ASSERT_TRUE(g.set_composition(kMethane));
  gasz::Properties p;
  ASSERT_EQ(g.properties(10, 300, p), gasz::Status::ok);
  gasz::testing::expect_same_properties(c, p);
  // At (D, T) the same state.
  gasz_properties d{};
  ASSERT_EQ(gasz_properties_dt(m.get(), c.D, 300, &d), GASZ_OK);
  EXPECT_EQ(d.W, c.W);
  EXPECT_EQ(d.H, c.H);
}

TEST(CapiProperties, Statuses) {
  Handle det = gas(GASZ_DETAILED, kMethane);
  Handle co2 = gas(GASZ_DETAILED, carbon_dioxide());
  Handle empty = gas(GASZ_DETAILED);
  Handle gross = gas(GASZ_GROSS);
  struct Case {
    gasz_method* m;
    bool at_density;
    double x, T;
    int status;
  };
  const Case cases[] = {
      {nullptr, false, 10, 300, GASZ_ERR_ARGUMENT},
      {empty.get(), false, 10, 300, GASZ_ERR_NO_GAS},
      {gross.get(), false, 10, 300, GASZ_ERR_METHOD},
      {det.get(), false, 300, 300, GASZ_ERR_RANGE},
      {det.get(), false, NAN, 300, GASZ_ERR_ARGUMENT},
      {co2.get(), false, 5, 250, GASZ_ERR_NO_ROOT},  // CODE=1, a default density
      {det.get(), true, 40, 300, GASZ_ERR_RANGE},    // the equation's P above PMAX
      {det.get(), true, 0, 300, GASZ_ERR_ARGUMENT},
      {gross.get(), true, 1, 300, GASZ_ERR_METHOD},
  };
  for (const Case& c : cases) {
    gasz_properties out{};
    out.W = -1;
    const int st = c.at_density ? gasz_properties_dt(c.m, c.x, c.T, &out)
                                : gasz_properties_pt(c.m, c.x, c.T, &out);
    EXPECT_EQ(st, c.status) << c.x << " " << c.T;
    EXPECT_EQ(out.W, -1);
  }
  EXPECT_EQ(gasz_properties_pt(det.get(), 10, 300, nullptr), GASZ_ERR_ARGUMENT);
  EXPECT_STRNE(gasz_status_text(GASZ_ERR_NO_ROOT), gasz_status_text(12345));
}

TEST(CapiProperties, TheDefaultProcedureGivesValuesWithItsMessage) {
  Handle m = gas(GASZ_DETAILED, kMethane);
  gasz_properties out{};
  ASSERT_EQ(gasz_properties_pt(m.get(), 100, 190.5, &out), GASZ_MESSAGES);
  EXPECT_GT(out.W, 0);
  ASSERT_EQ(gasz_message_count(m.get()), 1);
  EXPECT_EQ(std::string(gasz_message(m.get(), 0)).rfind("CODE=2", 0), 0u);
}

}  // namespace
