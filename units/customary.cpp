// customary_from_si: the engineering units of the properties beyond UNITS's four quantities.
#include "units/customary.h"

#include <array>

namespace gasz::units {
namespace {

constexpr double kFoot = 0.3048;                 // m per ft
constexpr double kLbmol = 453.5924;              // mol per lbmol: UNITS's pound, 0.4535924 kg
constexpr double kBtu = 1055.056;                // J per Btu: UNITS's heating values
constexpr double kRankine = 0.5555555555555556;  // K per R, as UNITS writes 5/9
constexpr double kPsi = 0.006894757;             // MPa per psi, as UNITS

constexpr std::array<std::string_view, 2> kSpeed = {"m/s", "ft/s"};
constexpr std::array<std::string_view, 3> kEnergy = {"J/mol", "kJ/mol", "Btu/lbmol"};
constexpr std::array<std::string_view, 3> kEntropy = {"J/(mol*K)", "kJ/(mol*K)", "Btu/(lbmol*R)"};
constexpr std::array<std::string_view, 2> kJouleThomson = {"K/MPa", "F/psi"};

}  // namespace

std::span<const std::string_view> customary_labels(Dimension d) {
  switch (d) {
    case Dimension::speed:
      return kSpeed;
    case Dimension::molar_energy:
      return kEnergy;
    case Dimension::molar_entropy:
      return kEntropy;
    case Dimension::joule_thomson:
      break;
  }
  return kJouleThomson;
}

std::optional<double> customary_from_si(Dimension d, std::string_view label, double x) {
  const std::span<const std::string_view> labels = customary_labels(d);
  if (label == labels[0]) return x;
  switch (d) {
    case Dimension::speed:
      if (label == "ft/s") return x / kFoot;
      break;
    case Dimension::molar_energy:
      if (label == "kJ/mol") return x / 1000;
      if (label == "Btu/lbmol") return x * kLbmol / kBtu;
      break;
    case Dimension::molar_entropy:
      if (label == "kJ/(mol*K)") return x / 1000;
      if (label == "Btu/(lbmol*R)") return x * kLbmol / kBtu * kRankine;
      break;
    case Dimension::joule_thomson:
      if (label == "F/psi") return x / kRankine * kPsi;
      break;
  }
  return std::nullopt;
}

}  // namespace gasz::units
