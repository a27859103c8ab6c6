// The fast path of the phase check against the full stability test, on states either side
// of each gas's cricondentherm at pressures across its envelope.
#include "phase/fast_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "phase/envelope.h"
#include "tests/phase/gases.h"

namespace {

using namespace gasz::phase;
namespace gases = gasz::phase::testing;

TEST(FastPath, AgreesWithTheStabilityTestNearTheEnvelope) {
  Composition co2{};
  co2[0] = 0.87;
  co2[2] = 0.13;
  Composition dry = gases::all21();
  dry[17] = 0;
  for (const Composition& z : {gases::ternary(), gases::rich(), gases::lean(), co2, dry}) {
    const double above = single_phase_above(z);
    ASSERT_TRUE(std::isfinite(above));
    const Envelope e = envelope(z);
    double Tct = 0, Pct = 0;
    for (const EnvelopePoint& p : e.points)
      if (p.kind == EnvelopeKind::cricondentherm) Tct = p.T, Pct = p.P;
    ASSERT_GT(Tct, 0);
    EXPECT_GT(above, Tct);
    EXPECT_LT(above, Tct + 10);
    // The two-phase region reaches up to the cricondentherm: just below it, unstable.
    EXPECT_FALSE(stability(z, Tct - 0.02, Pct).stable);
    for (double P = 0.1; P < 30; P *= 1.5) {
      for (double T : {above, above + 0.5, above + 3, Tct + 0.05}) {
        SCOPED_TRACE(::testing::Message() << "T " << T << " P " << P);
        const Stability s = stability(z, T, P);
        ASSERT_EQ(s.status, Status::ok) << s.message;
        EXPECT_TRUE(s.stable);
      }
    }
  }
}

TEST(FastPath, UnknownWhereTheEnvelopeDoesNotBoundTheGas) {
  Composition water = gases::all21();
  EXPECT_TRUE(std::isinf(single_phase_above(water)));
  Composition pure{};
  pure[2] = 1;
  EXPECT_NEAR(single_phase_above(pure), 304.1282 * 1.01 + 1, 1e-9);
}

}  // namespace
