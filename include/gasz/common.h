// Point, Range and GasRecord: what the detailed and the gross gas objects share,
// the base state, the range of validity and the message sink the methods write
// to, and a point computed the way the program computes the rows of its reports.
#pragma once

#include <cmath>

#include "gasz/internal/console/display.h"
#include "gasz/internal/record/setuprec.h"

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
inline Point point_from_density(const SETUPREC& setup, double P, double T, double D) {
  return point_from_density(setup.RGAS, setup.ZB, P, T, D);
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
inline bool in_range(const SETUPREC& setup, double P, double T) {
  return T > 0 && T >= setup.TMIN && T <= setup.TMAX && P >= setup.PMIN && P <= setup.PMAX;
}

// The record and the sink of one gas object. The object keeps references to
// both, so it can be neither copied nor moved.
class GasRecord {
 public:
  GasRecord(const GasRecord&) = delete;
  GasRecord& operator=(const GasRecord&) = delete;

  // The base state at TBASE and PBASE (60 F and 14.73 psia): ZB, and DB in mol/dm^3.
  double ZB() const { return setup_.ZB; }
  double DB() const { return setup_.DB; }
  // The gas constant of the method, MPa dm^3/(mol K), and the mixture's molar
  // mass, g/mol.
  double RGAS() const { return setup_.RGAS; }
  double MRMIX() const { return setup_.MRMIX; }
  Range range() const { return {setup_.TMIN, setup_.TMAX, setup_.PMIN, setup_.PMAX, setup_.DMAX}; }
  // True after a set-up that gave a usable equation of state.
  bool ready() const { return ready_; }
  bool in_range(double P, double T) const { return gasz::in_range(setup_, P, T); }

  // The messages the methods wrote when no sink was given at construction
  // (left empty otherwise). They accumulate; call reset() between requests.
  console::MessageLog& messages() { return log_; }
  const console::MessageLog& messages() const { return log_; }
  // Where the methods write: the caller's sink or messages().
  console::Display& sink() { return sink_; }

 protected:
  explicit GasRecord(console::Display* sink) : sink_(sink ? *sink : log_) {}
  ~GasRecord() = default;

  SETUPREC setup_;
  console::MessageLog log_;
  console::Display& sink_;
  bool ready_ = false;
};

}  // namespace gasz
