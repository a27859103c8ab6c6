// Handle, create, percents, with_composition, expect_units_refuse_non_finite,
// expect_same_properties: the C interface's handles and compositions as its tests set
// them up, the refusal of what is not finite by gasz_units, and the check that a
// property record of the C interface holds the bits of the C++ call.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#include "gasz/gasz.h"
#include "gasz/properties.h"

namespace gasz::testing {

struct Destroy {
  void operator()(gasz_method* m) const { gasz_destroy(m); }
};
using Handle = std::unique_ptr<gasz_method, Destroy>;

inline Handle create(gasz_kind kind) {
  gasz_method* m = nullptr;
  EXPECT_EQ(gasz_create(kind, &m), GASZ_OK);
  return Handle(m);
}

// Mole percents by screen ID (1 methane ... 13 carbon dioxide ... 21 carbon monoxide).
inline std::array<double, 21> percents(std::initializer_list<std::pair<int, double>> by_id) {
  std::array<double, 21> x{};
  for (const auto& [id, v] : by_id) x[id - 1] = v;
  return x;
}

// A handle of a composition method with the gas x set up.
inline Handle with_composition(gasz_kind kind, const std::array<double, 21>& x) {
  Handle m = create(kind);
  EXPECT_EQ(gasz_set_composition(m.get(), x.data()), GASZ_OK);
  return m;
}

// gasz_units refuses a value, or a result, that is not finite and writes nothing.
inline void expect_units_refuse_non_finite(gasz_method* m) {
  double out = 7;
  EXPECT_EQ(gasz_units(m, std::numeric_limits<double>::quiet_NaN(), "P", "MPa", "psia", &out),
            GASZ_ERR_ARGUMENT);
  EXPECT_EQ(gasz_units(m, std::numeric_limits<double>::infinity(), "T", "K", "F", &out),
            GASZ_ERR_ARGUMENT);
  EXPECT_EQ(gasz_units(m, 1e308, "P", "MPa", "psia", &out), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(out, 7);
}

// Every field of c equal to the same field of p, to the bit.
inline void expect_same_properties(const gasz_properties& c, const Properties& p) {
  const double cv[] = {c.T, c.P, c.D,  c.Z,  c.dPdD, c.d2PdD2, c.dPdT,  c.U, c.H,
                       c.S, c.G, c.Cv, c.Cp, c.W,    c.JT,     c.kappa, c.M};
  const double pv[] = {p.T, p.P, p.D,  p.Z,  p.dPdD, p.d2PdD2, p.dPdT,  p.U, p.H,
                       p.S, p.G, p.Cv, p.Cp, p.W,    p.JT,     p.kappa, p.M};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(cv[i], pv[i]) << "field " << i;
}

}  // namespace gasz::testing
