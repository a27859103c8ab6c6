// gross_inputs: the gross method's description of a gas given by its composition, its
// heating value and relative density computed by the summation method.
//
//   gasz::model::GrossDescription g;
//   const gasz::heating::Outcome o = gasz::heating::gross_inputs(percent, 1, {}, g);
//   if (!o.ok()) return fail(o.message);
//   gasz::model::GasDescription d;
//   d.has_composition = false;
//   d.gross = g;
#pragma once

#include <array>

#include "gasz/heating.h"
#include "gasz/model.h"

namespace gasz::heating {

// The gross method's reference conditions, as GrossDescription keeps them: the
// combustion temperature of HV, the metering temperature and pressure of HV and of the
// relative density.
struct GrossReference {
  double TREFHV = 298.15;  // K
  double TREFDR = 273.15;  // K
  double PREF = 0.101325;  // MPa
};

// The inputs of gross method `method` (1: HV, RD, CO2; 2: RD, N2, CO2; both H2 and CO)
// for a composition of 21 mole percents by screen ID, normalized by their sum: HV the
// real-gas volumetric gross calorific value and RD the real-gas relative density at `ref`,
// the contents the composition's own. Otherwise the summation method's refusal of the
// conditions (a reference temperature that is none of its tables') or of the gas; a
// method other than 1 or 2 is refused as an amount.
Outcome gross_inputs(const std::array<double, 21>& percent, int method, const GrossReference& ref,
                     model::GrossDescription& out);

}  // namespace gasz::heating
