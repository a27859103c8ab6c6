// A gross method with its own settings record and a message log, and the gases
// the tests characterize, at the reference conditions the set-up passes by
// default (combustion 298.15 K; flow 273.15 K and 0.101325 MPa, used both for
// the heating value's volume and for the relative density).
#pragma once

#include <gtest/gtest.h>

#include "console/display.h"
#include "gross/gross.h"
#include "record/setuprec.h"

namespace gross_test {

using gasz::gross::Fractions;

inline constexpr double kTH = 298.15, kTREF = 273.15, kPREF = 0.101325;

struct GasInput {
  int MTH;
  double HV, G;
  Fractions X;  // X(1) is ignored on input; method 1 ignores X(2) as well
};

// Relative density 0.6 with 1 % N2 and 1 % CO2 by method 2.
inline constexpr GasInput kLightGas{2, 0, 0.6, {0, 0.01, 0.01, 0, 0}};

struct Gross {
  gasz::console::MessageLog log;
  gasz::gross::GrossMethod gm;
  gasz::MethodFacts& setup = gm.facts;
  Fractions X{};
  double ZB = -1, DB = -1;
  int IERR = -1;

  // PARAMGS, then CHARGS with the arguments the set-up passes.
  int characterize(const GasInput& in, double TREF = kTREF, double PREF = kPREF) {
    X = in.X;
    gm.PARAMGS();
    gm.CHARGS(in.MTH, in.HV, in.G, X, kTH, TREF, PREF, TREF, PREF, ZB, DB, IERR, &log);
    return IERR;
  }
};

}  // namespace gross_test
