// UNITS and mass_based: conversion of temperature, pressure, molar density and volumetric
// heating value between unit labels, always through the internal unit
// (K, MPa absolute, mol/dm^3, MJ/m^3).
#pragma once

#include <string_view>

#include "console/display.h"

namespace gasz::units {

// X in U1 expressed in U2, through the internal unit. V is the quantity code "T",
// "P", "D" or "H" (either case). Labels compare blank-padded: trailing blanks do
// not count, case and leading blanks do. MRMIX (g/mol) serves the mass-based
// density labels and must be positive for them (0 gives an infinity or 0).
// Unknown codes and labels are reported on msg by the pause convention and leave
// X unconverted on that side. Caches nothing.
double UNITS(double X, std::string_view V, std::string_view U1, std::string_view U2, double MRMIX,
             console::Display& msg);

// UNITS(D, "D", "mol/dm^3", U, MRMIX, msg) with the label U looked up once, for
// the cells of a table: of(D) is that call's double for every D. valid() is
// false for a label UNITS does not know; the caller then calls UNITS, which
// reports it.
class DensityFromInternal {
 public:
  DensityFromInternal(std::string_view U, double MRMIX);
  bool valid() const { return kind_ >= 0; }
  double of(double D) const;

 private:
  int kind_;
  double M_;
};

// True when U is a density label of quantity V that needs MRMIX (a mass-based
// density or specific volume), compared as UNITS compares labels.
bool mass_based(std::string_view V, std::string_view U);

}  // namespace gasz::units
