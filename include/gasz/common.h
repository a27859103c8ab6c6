// Point, Range and GasRecord: what the detailed and the gross gas objects share,
// the facts of their set-up, the range of validity and the messages the methods
// write, and a point computed the way the program computes the rows of its reports.
#pragma once

#include <cmath>

#include "gasz/internal/console/display.h"
#include "gasz/internal/record/facts.h"

namespace gasz {

// One result row in internal units: molar density (mol/dm^3), compressibility
// factor and supercompressibility factor.
struct Point {
  double D = 0;
  double Z = 0;
  double Fpv = 0;
};

// Z and Fpv from a density found at (P, T), in the program's order of
// operations, so the digits match its reports. A density of 0 (a failed gross
// search) gives an infinite Z and an Fpv of 0, as the program would show them.
// The gas facade forms every method's Z and Fpv here too.
inline Point point_from_density(double RGAS, double ZB, double P, double T, double D) {
  Point pt;
  pt.D = D;
  pt.Z = P / (D * RGAS * T);
  pt.Fpv = std::sqrt(ZB / pt.Z);
  return pt;
}
inline Point point_from_density(const MethodFacts& facts, double P, double T, double D) {
  return point_from_density(facts.RGAS, facts.ZB, P, T, D);
}

// The range of validity of a characterized gas, and the density its searches
// stay below.
struct Range {
  double TMIN = 0, TMAX = 0;  // K
  double PMIN = 0, PMAX = 0;  // MPa
  double DMAX = 0;            // mol/dm^3
};

// The range check the program makes before it computes a point: T above 0 K
// and within TMIN..TMAX, P within PMIN..PMAX. NaN is never in range.
inline bool in_range(const MethodFacts& f, double P, double T) {
  return T > 0 && T >= f.TMIN && T <= f.TMAX && P >= f.PMIN && P <= f.PMAX;
}

// The facts of the last set-up of one gas object and the messages its methods wrote.
// A plain value: a copy is the same gas with the same messages.
class GasRecord {
 public:
  // The base state at TBASE and PBASE (60 F and 14.73 psia): ZB, and DB in mol/dm^3.
  double ZB() const { return facts_.ZB; }
  double DB() const { return facts_.DB; }
  // The gas constant of the method, MPa dm^3/(mol K), and the mixture's molar
  // mass, g/mol.
  double RGAS() const { return facts_.RGAS; }
  double MRMIX() const { return facts_.MRMIX; }
  Range range() const { return {facts_.TMIN, facts_.TMAX, facts_.PMIN, facts_.PMAX, facts_.DMAX}; }
  const MethodFacts& facts() const { return facts_; }
  // True after a set-up that gave a usable equation of state.
  bool ready() const { return ready_; }
  bool in_range(double P, double T) const { return gasz::in_range(facts_, P, T); }

  // The messages the methods wrote. They accumulate; call reset() between requests.
  console::MessageLog& messages() { return log_; }
  const console::MessageLog& messages() const { return log_; }
  // messages() as the display the methods write to.
  console::Display& sink() { return log_; }

 protected:
  MethodFacts facts_;
  console::MessageLog log_;
  bool ready_ = false;
};

}  // namespace gasz
