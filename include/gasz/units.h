// UNITS, the program's unit conversion, for programs that link it.
//
//   #include <gasz/units.h>
//
//   gasz::console::MessageLog log;
//   double T = gasz::units::UNITS(60, "T", "F", "K", 0, log);      // 288.7055... K
//   double P = gasz::units::UNITS(1000, "P", "psig", "MPa", 0, log);
//   double d = gasz::units::UNITS(D, "D", "mol/dm^3", "kg/m^3", MRMIX, log);
//   if (!log.pauses.empty()) { /* an unknown label: the value came back unconverted */ }
//
// Every conversion goes through the internal units: K, MPa absolute, mol/dm^3,
// MJ/m^3. Labels compare with trailing blanks ignored; case and leading blanks
// count. MRMIX (g/mol, for instance gas.MRMIX()) serves the mass-based
// density labels.
#pragma once

#include "gasz/internal/console/display.h"
#include "gasz/internal/units/units.h"
