// single_phase_above, from the phase envelope.
#include "phase/fast_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "phase/envelope.h"

namespace gasz::phase {
namespace {

constexpr int kWater = 17;          // GERG index
constexpr double kClosedAt = 0.05;  // MPa: where a closed trace's bubble curve ends
constexpr double kEndP = 70;        // MPa: where a trace leaves the range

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
  double top = -1;
  for (const EnvelopePoint& p : e.points)
    if (p.kind == EnvelopeKind::cricondentherm) top = std::max(top, p.T);
  // A trace that came back to 0.05 MPa or down to 60 K has bounded the curve. One that left
  // at 70 MPa (a bubble curve of dissolved light gases rising at a low temperature) bounds
  // it up to there, beyond GERG-2008's range; one that left at 700 K bounds nothing.
  const EnvelopePoint& last = e.points.back();
  const bool closed = std::abs(last.P - kClosedAt) < 1e-9 || last.T < 60 + 1e-9 ||
                      (std::abs(last.P - kEndP) < 1e-9 && last.T < top);
  if (!closed) return kUnknown;
  return top > 0 ? with_margin(top) : kUnknown;
}

}  // namespace gasz::phase
