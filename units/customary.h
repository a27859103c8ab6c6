// customary_from_si and customary_labels: the output units of the properties UNITS has no
// code for (speed of sound, molar energies and entropies, the Joule-Thomson coefficient).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace gasz::units {

// What a property's unit measures. The SI unit is the first label of each.
enum class Dimension {
  speed,          // m/s, ft/s
  molar_energy,   // J/mol, kJ/mol, Btu/lbmol: H, U, G
  molar_entropy,  // J/(mol*K), kJ/(mol*K), Btu/(lbmol*R): S, Cp, Cv
  joule_thomson,  // K/MPa, F/psi
};

// The labels of a dimension, SI first; exact spellings (case counts).
std::span<const std::string_view> customary_labels(Dimension d);

// x in the SI unit of d expressed in `label`, or none for a label of another dimension.
// The pound and the Btu are those of UNITS's densities and heating values
// (0.4535924 kg, 1.055056 kJ), so one gas reads the same in every engineering column.
std::optional<double> customary_from_si(Dimension d, std::string_view label, double x);

}  // namespace gasz::units
