// UNITS: conversion of temperature, pressure, molar density and volumetric
// heating value between unit labels, always through the internal unit
// (K, MPa absolute, mol/dm^3, MJ/m^3).
#pragma once

#include <string_view>

#include "console/display.h"

namespace gasz::units {

// X in U1 expressed in U2. V is the quantity code "T", "P", "D" or "H" (either
// case). Labels compare blank-padded: trailing blanks do not count, case and
// leading blanks do. MRMIX (g/mol) serves the mass-based density labels.
// Unknown codes and labels are reported on msg by the pause convention.
double UNITS(double X, std::string_view V, std::string_view U1, std::string_view U2, double MRMIX,
             console::Display& msg);

}  // namespace gasz::units
