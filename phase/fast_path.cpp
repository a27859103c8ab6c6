// single_phase_above, from the phase envelope.
#include "phase/fast_path.h"

#include <cmath>
#include <limits>

#include "phase/envelope.h"

namespace gasz::phase {
namespace {

constexpr int kWater = 17;          // GERG index
constexpr double kClosedAt = 0.05;  // MPa: where a closed trace's bubble curve ends

// The cricondentherm is solved to far better than 1e-7; the margin is for what lies between
// the equation and the metered gas, not for the trace.
double with_margin(double T) { return T * 1.01 + 1; }

}  // namespace

double single_phase_above(const Composition& z) {
  constexpr double kUnknown = std::numeric_limits<double>::infinity();
  if (!(z[kWater] == 0)) return kUnknown;
  const Envelope e = envelope(z);
  if (e.status == Status::no_root) {
    // One component: single-phase above its critical temperature.
    for (int i = 0; i < gerg::kComponents; ++i)
      if (z[i] > 0) return with_margin(gerg::kComponentTable[i].Tc);
    return kUnknown;
  }
  if (e.status != Status::ok || e.points.empty()) return kUnknown;
  // Beyond 700 K or 70 MPa the curve may still rise in temperature: only a trace that came
  // back down (to 0.05 MPa or 60 K) bounds it.
  const EnvelopePoint& last = e.points.back();
  if (!(std::abs(last.P - kClosedAt) < 1e-9 || last.T < 60 + 1e-9)) return kUnknown;
  double top = -1;
  for (const EnvelopePoint& p : e.points)
    if (p.kind == EnvelopeKind::cricondentherm) top = std::max(top, p.T);
  return top > 0 ? with_margin(top) : kUnknown;
}

}  // namespace gasz::phase
