// envelope: the phase envelope of a mixture on GERG-2008, its dew and bubble curves traced
// in one continuation through the critical point, with the cricondentherm, the
// cricondenbar and the critical point(s) solved for and placed along the curve.
//
//   const gasz::phase::Envelope e = gasz::phase::envelope(z);
//   for (const gasz::phase::EnvelopePoint& p : e.points) plot(p.T, p.P);
//   if (e.status != gasz::phase::Status::ok) report(e.message);  // the points traced stay
#pragma once

#include <string>
#include <vector>

#include "phase/phase.h"

namespace gasz::phase {

enum class EnvelopeKind {
  dew,             // a dew point: the feed is the vapour, the incipient phase a liquid
  bubble,          // a bubble point: the feed is the liquid, the incipient phase a vapour
  critical,        // where the incipient phase becomes the feed (all K = 1)
  cricondenbar,    // the highest pressure of the curve
  cricondentherm,  // the highest temperature of the curve
};

struct EnvelopePoint {
  EnvelopeKind kind = EnvelopeKind::dew;
  double T = 0, P = 0;      // K, MPa
  double D_vap = 0;         // the lighter phase's density, mol/dm^3
  double D_liq = 0;         // the denser phase's (both the same at a critical point)
  Composition w{};          // the incipient phase (the feed at a critical point)
  bool feed_vapour = true;  // the feed is the lighter phase (before the critical point)
};

struct Envelope {
  Status status = Status::bad_input;
  // Why a trace stopped early (status not_converged), or why there is no envelope.
  std::string message;
  // From the dew curve's low-pressure start (0.05 MPa, or 60 K where the dew curve starts
  // above 0.05 MPa) through the critical point to the end of the bubble curve (back at
  // 0.05 MPa, or where it leaves 60-700 K or 70 MPa). A trace that stopped early keeps
  // the points it had.
  std::vector<EnvelopePoint> points;
};

// The envelope of z (mole fractions in GERG order, as the other phase routines take them).
// No aqueous dew line is traced: with water present, the curve is the hydrocarbon one.
// no_root for a single component, which has a vapour-pressure curve instead.
Envelope envelope(const Composition& z);

}  // namespace gasz::phase
