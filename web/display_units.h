// The page's display units: for each of its four unit systems (the menus' SI and
// engineering, each with a molar or a mass density) the label of every column and
// the conversion from the vocabulary's SI unit into it.
#pragma once

#include <string_view>

#include "gasz/vocabulary.h"

namespace gasz::web {

// 1: SI molar (K, MPa, mol/dm^3), 2: SI mass (C, MPa, kg/m^3), 3: engineering molar (F,
// psia, lbmol/ft^3), 4: engineering mass (F, psia, lbm/ft^3); nothing else is a system.
bool is_system(int system);

// The label of property p in the system, as the vocabulary writes units ("-" for none).
std::string_view display_label(int system, Prop p);

// x of property p in the vocabulary's unit expressed in `label` (a display_label of
// p); M, g/mol, serves the mass densities. A label p has not is x unchanged.
double to_display(Prop p, std::string_view label, double x, double M);

}  // namespace gasz::web
