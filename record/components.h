// kGasComponents: the 21 components once, by screen ID, with the detailed method's number
// and GERG-2008's index, and the lookups every method and front end takes from it.
//
// Each method keeps its parameters in its own order (the detailed method by its
// number, GERG-2008 and the ideal-gas table by GERG-2008's); each of those tables
// checks at compile time that its rows name the components this table says.
#pragma once

#include <array>
#include <string_view>

namespace gasz {

inline constexpr int kComponentCount = 21;

struct ComponentInfo {
  int id;                  // screen ID, 1..21: the composition screen's row
  std::string_view name;   // as the composition screen shows it
  std::string_view lower;  // the same in lower case, as the tool, Python and the page list it
  std::string_view formula;
  int detailed;  // the detailed method's number, 1..21
  int gerg;      // GERG-2008's index, 0..20
};

// clang-format off
inline constexpr std::array<ComponentInfo, kComponentCount> kGasComponents = {{
    { 1, "METHANE",          "methane",          "CH4",       1,  0},
    { 2, "ETHANE",           "ethane",           "C2H6",      4,  3},
    { 3, "PROPANE",          "propane",          "C3H8",      5,  4},
    { 4, "ISOBUTANE",        "isobutane",        "i-C4H10",  11,  6},
    { 5, "N-BUTANE",         "n-butane",         "n-C4H10",  12,  5},
    { 6, "ISOPENTANE",       "isopentane",       "i-C5H12",  13,  8},
    { 7, "N-PENTANE",        "n-pentane",        "n-C5H12",  14,  7},
    { 8, "N-HEXANE",         "n-hexane",         "n-C6H14",  15,  9},
    { 9, "N-HEPTANE",        "n-heptane",        "n-C7H16",  16, 10},
    {10, "N-OCTANE",         "n-octane",         "n-C8H18",  17, 11},
    {11, "N-NONANE",         "n-nonane",         "n-C9H20",  18, 12},
    {12, "N-DECANE",         "n-decane",         "n-C10H22", 19, 13},
    {13, "CARBON DIOXIDE",   "carbon dioxide",   "CO2",       3,  2},
    {14, "NITROGEN",         "nitrogen",         "N2",        2,  1},
    {15, "HYDROGEN SULFIDE", "hydrogen sulfide", "H2S",       7, 18},
    {16, "HELIUM",           "helium",           "He",       20, 19},
    {17, "WATER",            "water",            "H2O",       6, 17},
    {18, "OXYGEN",           "oxygen",           "O2",       10, 15},
    {19, "ARGON",            "argon",            "Ar",       21, 20},
    {20, "HYDROGEN",         "hydrogen",         "H2",        8, 14},
    {21, "CARBON MONOXIDE",  "carbon monoxide",  "CO",        9, 16},
}};
// clang-format on

// The component of a screen ID (1..21), of a detailed number (1..21), of a GERG-2008
// index (0..20).
constexpr const ComponentInfo& component_by_id(int id) { return kGasComponents[id - 1]; }
constexpr const ComponentInfo& component_by_detailed(int n) {
  for (const ComponentInfo& c : kGasComponents)
    if (c.detailed == n) return c;
  return kGasComponents[0];  // not reached for 1..21 (checked below)
}
constexpr const ComponentInfo& component_by_gerg(int i) {
  for (const ComponentInfo& c : kGasComponents)
    if (c.gerg == i) return c;
  return kGasComponents[0];  // not reached for 0..20 (checked below)
}

namespace components_check {

constexpr bool lower_case_of(std::string_view upper, std::string_view lower) {
  if (upper.size() != lower.size()) return false;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const char u = upper[i], l = lower[i];
    if (u >= 'A' && u <= 'Z' ? l != u - 'A' + 'a' : l != u) return false;
  }
  return true;
}

// Rows by screen ID; every detailed number and every GERG-2008 index once.
constexpr bool consistent() {
  std::array<int, kComponentCount> detailed{}, gerg{};
  for (int k = 0; k < kComponentCount; ++k) {
    const ComponentInfo& c = kGasComponents[k];
    if (c.id != k + 1 || !lower_case_of(c.name, c.lower)) return false;
    if (c.detailed < 1 || c.detailed > kComponentCount || c.gerg < 0 || c.gerg >= kComponentCount)
      return false;
    if (++detailed[c.detailed - 1] != 1 || ++gerg[c.gerg] != 1) return false;
  }
  return true;
}
static_assert(consistent());

}  // namespace components_check

}  // namespace gasz
