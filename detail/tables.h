// The constant data of the detailed method, shared by the mixture rules and the
// solver. The values live in tables.cpp, the terms in terms.h.
#pragma once

#include <array>
#include <string_view>

#include "detail/detail.h"
#include "record/components.h"

namespace gasz::detail {

// One row of the component table, indexed by detailed number - 1.
struct ComponentRow {
  int number;             // detailed number
  std::string_view name;  // name on the screen (record/components.h has the rest)
  double MOLMASS, ENERGY, SIZE, ORIENT, QUADR, HTEMP, DIPOLE, ASSOC;
};

// One row of the term table. Columns that a term does not use hold 0.
struct TermRow {
  int n;
  double COEF;
  int DEXP, EFLAG, EPOW;
  double TEXP;  // a multiple of 0.5
  int GFLAG, QFLAG, FFLAG, SFLAG, WFLAG;
};

// A full pair table, [i-1][j-1] by detailed numbers; only i <= j is meaningful.
using PairTable = std::array<std::array<double, kMaxComp>, kMaxComp>;

// The values PARAMDL publishes, under the names of the record fields they go to.
struct MethodConstants {
  double RGAS, TMIN, TMAX, PMIN, PMAX, DMAX;
};

inline constexpr int kTerms = 58;
inline constexpr int kVirialTerms = 18;       // terms 1..18 make up the second virial coefficient
inline constexpr int kFirstDensityTerm = 13;  // terms 13..58 make up the density part of Z

extern const std::array<ComponentRow, kMaxComp> COMPONENTS;
extern const PairTable BENERGY, BCONF, BSIZE, BORIENT;
extern const MethodConstants CONSTANTS;

// x^e for e = 0, 0.5, 1, ..., from the integer powers pw[k] = x^k and root = sqrt(x):
// x^2.5 = x^2 * sqrt(x), the half power being applied last.
constexpr double half_power(const double* pw, double root, double e) {
  const int twice = static_cast<int>(e + e);
  const double whole = pw[twice / 2];
  return (twice & 1) ? whole * root : whole;
}

}  // namespace gasz::detail

#include "detail/terms.h"  // TERMS[n-1]
