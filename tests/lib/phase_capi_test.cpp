// Phase boundaries through the C interface: the check values' ternary by flash, stability,
// dew and bubble points and the envelope, with the library's own bits; the capacity an
// envelope or a retrograde dew point needs; the handles and arguments refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gasz/gasz.h"
#include "phase/envelope.h"
#include "phase/rows.h"
#include "tests/support/capi.h"

namespace {

using gasz::testing::Handle;

// Screen IDs: 1 methane, 2 ethane, 3 propane.
const std::array<double, 21> kTernary = gasz::testing::percents({{1, 90}, {2, 7}, {3, 3}});

void expect_rel(double got, double want, double rel) { EXPECT_NEAR(got / want, 1, rel) << want; }

// The parameter is the kind of handle. The expected numbers do not depend on it, so a detailed
// handle must give the same phase results as a GERG-2008 one.
class CapiPhase : public ::testing::TestWithParam<gasz_kind> {};

TEST_P(CapiPhase, TheTernarysFlashAndStability) {
  Handle m = gasz::testing::with_composition(GetParam(), kTernary);
  gasz_flash_result f;
  ASSERT_EQ(gasz_flash(m.get(), 3, 215.5, &f), GASZ_OK);
  EXPECT_EQ(f.phase, GASZ_PHASE_TWO);
  // beta is the vapour's share of the moles: with 0.3903 methane in the liquid, an overall 0.90
  // needs (0.90 - 0.0402 * 0.3903) / 0.9598 = 0.921 in the vapour.
  expect_rel(f.beta, 0.9598245539, 1e-7);
  expect_rel(f.x[0], 0.3903286082, 1e-7);
  expect_rel(f.x[1], 0.2620153654, 1e-7);
  expect_rel(f.x[2], 0.3476560264, 1e-7);
  expect_rel(f.D_liq, 16.31473661, 1e-7);
  expect_rel(f.D_vap, 2.111138086, 1e-7);
  // The fractions are indexed by screen ID minus one, so ID 13 is x[12].
  EXPECT_EQ(f.x[12], 0);  // carbon dioxide: not in the gas

  // The library's bits.
  const gasz::phase::FlashRow r =
      gasz::phase::flash_row(gasz::phase::composition_of_percent(kTernary), 215.5, 3, false);
  // Exact equality, since both sides must come from the same calculation. Mind the argument order:
  // flash_row takes T before P, gasz_flash P before T.
  EXPECT_EQ(f.beta, r.flash.beta);
  EXPECT_EQ(f.D, r.flash.D);

  ASSERT_EQ(gasz_flash(m.get(), 1, 300, &f), GASZ_OK);
  EXPECT_EQ(f.phase, GASZ_PHASE_GAS);
  // f still holds the two-phase result, so NaN here also shows that the fields without a meaning
  // in a single phase are overwritten, not left over.
  EXPECT_TRUE(std::isnan(f.beta) && std::isnan(f.D_liq) && std::isnan(f.x[0]));
  EXPECT_EQ(f.D_vap, f.D);

  // -1 is neither answer, so a call that returned GASZ_OK without writing would be noticed.
  int stable = -1;
  ASSERT_EQ(gasz_stability(m.get(), 3, 215.5, &stable), GASZ_OK);
  EXPECT_EQ(stable, 0);
  ASSERT_EQ(gasz_stability(m.get(), 1, 300, &stable), GASZ_OK);
  EXPECT_EQ(stable, 1);
}

TEST_P(CapiPhase, TheTernarysSaturationPoints) {
  Handle m = gasz::testing::with_composition(GetParam(), kTernary);
  struct Case {
    bool dew;
    int given;
    double value, T, P;
  };
  // Each state has a single solution: 215.5 K lies just below the critical 215.66 K, and 3 MPa is
  // well below the critical 6.49 MPa. The given coordinate must come back in the point too.
  const Case cases[] = {{true, GASZ_GIVEN_T, 215.5, 215.5, 1.564354481},
                        {false, GASZ_GIVEN_T, 150, 150, 0.9280725088},
                        {true, GASZ_GIVEN_P, 3, 225.6121009, 3},
                        {false, GASZ_GIVEN_P, 3, 181.9959358, 3}};
  for (const Case& c : cases) {
    gasz_saturation_point p[4];
    size_t n = 99;
    const int st = c.dew ? gasz_dew_point(m.get(), c.given, c.value, p, 4, &n)
                         : gasz_bubble_point(m.get(), c.given, c.value, p, 4, &n);
    ASSERT_EQ(st, GASZ_OK) << c.value;
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(p[0].branch, GASZ_BRANCH_SINGLE);
    expect_rel(p[0].T, c.T, 1e-7);
    expect_rel(p[0].P, c.P, 1e-7);
  }

  // A retrograde isotherm has two dew points: one slot is too few, and says so.
  gasz_saturation_point p[2];
  size_t n = 0;
  // 226 K lies between the critical temperature and the cricondentherm at 230.49 K, hence two dew
  // pressures. The count needed is written even on refusal, so a caller can enlarge the array and
  // repeat the call.
  EXPECT_EQ(gasz_dew_point(m.get(), GASZ_GIVEN_T, 226, p, 1, &n), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(n, 2u);
  ASSERT_EQ(gasz_dew_point(m.get(), GASZ_GIVEN_T, 226, p, 2, &n), GASZ_OK);
  EXPECT_EQ(p[0].branch, GASZ_BRANCH_LOWER);
  EXPECT_EQ(p[1].branch, GASZ_BRANCH_UPPER);
  EXPECT_LT(p[0].P, p[1].P);

  // Beyond the cricondentherm.
  EXPECT_EQ(gasz_dew_point(m.get(), GASZ_GIVEN_T, 240, p, 2, &n), GASZ_ERR_NO_ROOT);
  // n was 2 after the call before, so finding no point must reset it to 0.
  EXPECT_EQ(n, 0u);
}

TEST_P(CapiPhase, TheTernarysEnvelope) {
  Handle m = gasz::testing::with_composition(GetParam(), kTernary);
  size_t need = 0;
  // A null array of capacity 0 asks for the size: the status is still an error, but need is filled
  // in.
  EXPECT_EQ(gasz_envelope(m.get(), nullptr, 0, &need), GASZ_ERR_ARGUMENT);
  std::vector<gasz_envelope_point> small(need / 2);
  size_t n = 0;
  EXPECT_EQ(gasz_envelope(m.get(), small.data(), small.size(), &n), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(n, need);

  std::vector<gasz_envelope_point> e(need);
  ASSERT_EQ(gasz_envelope(m.get(), e.data(), e.size(), &n), GASZ_OK);
  ASSERT_EQ(n, need);
  const gasz::phase::Envelope ref =
      gasz::phase::envelope(gasz::phase::fractions_of_percent(kTernary));
  ASSERT_EQ(ref.points.size(), n);
  // Counts the marked points met, because a kind missing from the envelope would otherwise skip
  // its checks unnoticed.
  int seen = 0;
  for (size_t k = 0; k < n; ++k) {
    EXPECT_EQ(e[k].T, ref.points[k].T);
    EXPECT_EQ(e[k].P, ref.points[k].P);
    if (e[k].kind == GASZ_ENVELOPE_CRICONDENTHERM) {
      expect_rel(e[k].T, 230.4934827, 1e-7);
      expect_rel(e[k].P, 5.179561408, 1e-7);
      ++seen;
    } else if (e[k].kind == GASZ_ENVELOPE_CRICONDENBAR) {
      expect_rel(e[k].T, 222.3424641, 1e-7);
      expect_rel(e[k].P, 6.764846544, 1e-7);
      ++seen;
    } else if (e[k].kind == GASZ_ENVELOPE_CRITICAL) {
      // The critical point gets a wider tolerance than the others: 1e-4 is about 0.02 K here.
      expect_rel(e[k].T, 215.6584294, 1e-4);
      expect_rel(e[k].P, 6.493720274, 1e-4);
      EXPECT_EQ(e[k].D_vap, e[k].D_liq);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 3);
  // The points run from the dew side to the bubble side, so the order of the array matters.
  EXPECT_EQ(e.front().kind, GASZ_ENVELOPE_DEW);
  EXPECT_EQ(e.back().kind, GASZ_ENVELOPE_BUBBLE);
}

INSTANTIATE_TEST_SUITE_P(CompositionMethods, CapiPhase,
                         ::testing::Values(GASZ_GERG2008, GASZ_DETAILED));

TEST(CapiPhaseRefusals, HandlesAndArguments) {
  Handle gross = gasz::testing::create(GASZ_GROSS);
  gasz_gross_inputs in = GASZ_GROSS_INPUTS_INIT;
  in.hv = 40;
  in.relden = 0.6;
  in.co2 = 1;
  int ierr = -1;
  // The gas is set up first, so the refusals below are due to the method and not to a handle
  // without a gas.
  ASSERT_EQ(gasz_set_gross(gross.get(), &in, &ierr), GASZ_OK);
  gasz_flash_result f;
  gasz_saturation_point p[2];
  gasz_envelope_point e[2];
  size_t n = 0;
  int stable = 0;
  EXPECT_EQ(gasz_flash(gross.get(), 3, 250, &f), GASZ_ERR_METHOD);
  EXPECT_EQ(gasz_stability(gross.get(), 3, 250, &stable), GASZ_ERR_METHOD);
  EXPECT_EQ(gasz_dew_point(gross.get(), GASZ_GIVEN_T, 250, p, 2, &n), GASZ_ERR_METHOD);
  EXPECT_EQ(gasz_bubble_point(gross.get(), GASZ_GIVEN_P, 3, p, 2, &n), GASZ_ERR_METHOD);
  EXPECT_EQ(gasz_envelope(gross.get(), e, 2, &n), GASZ_ERR_METHOD);

  Handle empty = gasz::testing::create(GASZ_GERG2008);
  EXPECT_EQ(gasz_flash(empty.get(), 3, 250, &f), GASZ_ERR_NO_GAS);
  EXPECT_EQ(gasz_envelope(nullptr, e, 2, &n), GASZ_ERR_ARGUMENT);

  Handle m = gasz::testing::with_composition(GASZ_GERG2008, kTernary);
  EXPECT_EQ(gasz_flash(m.get(), 3, 250, nullptr), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(gasz_dew_point(m.get(), 7, 250, p, 2, &n), GASZ_ERR_ARGUMENT);
  // Unlike the size query, this claims room for five points while passing no array.
  EXPECT_EQ(gasz_envelope(m.get(), nullptr, 5, &n), GASZ_ERR_ARGUMENT);
  // Out of the extended range unless asked for; the flash's status is the range's.
  EXPECT_EQ(gasz_flash(m.get(), 100, 300, &f), GASZ_ERR_RANGE);
  EXPECT_EQ(gasz_flash(m.get(), 3, 500, &f), GASZ_EXTENDED_RANGE);
  // The setting stays with the handle, so the point refused above, 100 MPa and 300 K, is now
  // computed and marked as extrapolated.
  EXPECT_EQ(gasz_set_extrapolate(m.get(), 1), GASZ_OK);
  EXPECT_EQ(gasz_flash(m.get(), 100, 300, &f), GASZ_EXTRAPOLATED);

  // A single component has a vapour-pressure curve, not an envelope.
  Handle methane =
      gasz::testing::with_composition(GASZ_GERG2008, gasz::testing::percents({{1, 100}}));
  EXPECT_EQ(gasz_envelope(methane.get(), e, 2, &n), GASZ_ERR_NO_ROOT);
  EXPECT_EQ(n, 0u);
}

}  // namespace
