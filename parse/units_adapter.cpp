// The unit labels of the parsers and the output through the program's UNITS: the one
// place that knows it.
#include <cmath>

#include "console/display.h"
#include "gasz/parse.h"
#include "units/units.h"

namespace gasz::parse {
namespace {

constexpr std::string_view kTemperature[] = {"K", "C", "F", "R"};
// "kPa" is ours; UNITS has no such label and it is divided by 1000 before it.
constexpr std::string_view kPressure[] = {"MPa",      "kPa",      "bar",      "atm",
                                          "mmHg",     "psia",     "psig",     "MPa gage",
                                          "bar gage", "atm gage", "mmHg gage"};

}  // namespace

bool is_unit(Quantity q, std::string_view label) {
  if (label.empty()) return true;
  if (q == Quantity::T) {
    for (std::string_view u : kTemperature)
      if (u == label) return true;
  } else {
    for (std::string_view u : kPressure)
      if (u == label) return true;
  }
  return false;
}

std::optional<double> to_internal(Quantity q, std::string_view label, double x) {
  // UNITS gives x back unchanged for K and MPa; a batch in them need not ask it.
  if (label.empty() || label == (q == Quantity::T ? "K" : "MPa")) return x;
  if (!is_unit(q, label)) return std::nullopt;
  if (q == Quantity::P && label == "kPa") return x / 1000;
  console::MessageLog log;
  return units::UNITS(x, q == Quantity::T ? "T" : "P", label, q == Quantity::T ? "K" : "MPa", 0,
                      log);
}

double from_internal(std::string_view quantity, std::string_view label, double x, double M) {
  const std::string_view internal = quantity == "T" ? "K" : quantity == "P" ? "MPa" : "mol/dm^3";
  if (label == internal) return x;
  console::MessageLog log;
  return units::UNITS(x, quantity, internal, label, M, log);
}

}  // namespace gasz::parse
