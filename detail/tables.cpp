// The constant data of the detailed method: components, pair interactions and
// the method's constants (the terms are in terms.h). Each table keeps the columns and
// row order of the method's reference tables, so it can be checked line by
// line; the compile-time checks below catch a row in the wrong place.
#include "detail/tables.h"

#include <cstddef>

namespace gasz::detail {

// clang-format off
// ---------------------------------------------------------------------------
// Component table, by detailed number.
//   number, name on screen,
//   MOLMASS, ENERGY, SIZE, ORIENT, QUADR, HTEMP, DIPOLE, ASSOC
// ---------------------------------------------------------------------------
constexpr std::array<ComponentRow, kMaxComp> COMPONENTS = {{
    { 1, "METHANE",           16.043,   151.3183, 0.4619255,        0,        0, 0,      0, 0},
    { 2, "NITROGEN",         28.0135,   99.73778, 0.4479153, 0.027815,        0, 0,      0, 0},
    { 3, "CARBON DIOXIDE",     44.01,   241.9606, 0.4557489, 0.189065,     0.69, 0,      0, 0},
    { 4, "ETHANE",             30.07,   244.1667, 0.5279209,   0.0793,        0, 0,      0, 0},
    { 5, "PROPANE",           44.097,   298.1183,  0.583749, 0.141239,        0, 0,      0, 0},
    { 6, "WATER",            18.0153,   514.0156, 0.3825868,   0.3325,  1.06775, 0, 1.5822, 1},
    { 7, "HYDROGEN SULFIDE",  34.082,    296.355, 0.4618263,   0.0885, 0.633276, 0,   0.39, 0},
    { 8, "HYDROGEN",          2.0159,   26.95794, 0.3514916, 0.034369,        0, 1,      0, 0},
    { 9, "CARBON MONOXIDE",    28.01,   105.5348, 0.4533894, 0.038953,        0, 0,      0, 0},
    {10, "OXYGEN",           31.9988,   122.7667, 0.4186954,    0.021,        0, 0,      0, 0},
    {11, "ISOBUTANE",         58.123,   324.0689, 0.6406937, 0.256692,        0, 0,      0, 0},
    {12, "N-BUTANE",          58.123,   337.6389, 0.6341423, 0.281835,        0, 0,      0, 0},
    {13, "ISOPENTANE",         72.15,   365.5999, 0.6738577, 0.332267,        0, 0,      0, 0},
    {14, "N-PENTANE",          72.15,   370.6823, 0.6798307, 0.366911,        0, 0,      0, 0},
    {15, "N-HEXANE",          86.177, 402.636293, 0.7175118, 0.289731,        0, 0,      0, 0},
    {16, "N-HEPTANE",        100.204,  427.72263, 0.7525189, 0.337542,        0, 0,      0, 0},
    {17, "N-OCTANE",         114.231, 450.325022,  0.784955, 0.383381,        0, 0,      0, 0},
    {18, "N-NONANE",         128.258, 470.840891, 0.8152731, 0.427354,        0, 0,      0, 0},
    {19, "N-DECANE",         142.285, 489.558373, 0.8437826, 0.469659,        0, 0,      0, 0},
    {20, "HELIUM",            4.0026,   2.610111, 0.3589888,        0,        0, 0,      0, 0},
    {21, "ARGON",             39.948,   119.6299, 0.4216551,        0,        0, 0,      0, 0},
}};

namespace {

// A pair that differs from 1.0: detailed numbers i < j and the two screen names.
struct PairEntry {
  // Detailed numbers count from 1, while the tables count from 0: expand puts the pair 3, 6 in
  // cell [2][5]. pairs_consistent holds them to 1 <= i < j <= kMaxComp.
  int i, j;
  // Not read by expand; it is there to be compared with the names in COMPONENTS, so that a wrong i
  // or j fails the build instead of moving the value to another pair.
  std::string_view pair;
  // None of the compile-time checks below looks at this number, so a changed value has to be
  // compared with the reference table by hand.
  double value;
};

// ---------------------------------------------------------------------------
// Pair tables: only the pairs that differ from 1.0.
//   i, j, pair, value
// ---------------------------------------------------------------------------
constexpr PairEntry kBenergyPairs[] = {
    { 1,  2, "METHANE / NITROGEN",                0.97164},
    { 1,  3, "METHANE / CARBON DIOXIDE",          0.960644},
    { 1,  5, "METHANE / PROPANE",                 0.994635},
    { 1,  6, "METHANE / WATER",                   0.708218},
    { 1,  7, "METHANE / HYDROGEN SULFIDE",        0.931484},
    { 1,  8, "METHANE / HYDROGEN",                1.17052},
    { 1,  9, "METHANE / CARBON MONOXIDE",         0.990126},
    { 1, 11, "METHANE / ISOBUTANE",               1.01953},
    { 1, 12, "METHANE / N-BUTANE",                0.989844},
    { 1, 13, "METHANE / ISOPENTANE",              1.00235},
    { 1, 14, "METHANE / N-PENTANE",               0.999268},
    { 1, 15, "METHANE / N-HEXANE",                1.107274},
    { 1, 16, "METHANE / N-HEPTANE",               0.88088},
    { 1, 17, "METHANE / N-OCTANE",                0.880973},
    { 1, 18, "METHANE / N-NONANE",                0.881067},
    { 1, 19, "METHANE / N-DECANE",                0.881161},
    { 2,  3, "NITROGEN / CARBON DIOXIDE",         1.02274},
    { 2,  4, "NITROGEN / ETHANE",                 0.97012},
    { 2,  5, "NITROGEN / PROPANE",                0.945939},
    { 2,  6, "NITROGEN / WATER",                  0.746954},
    { 2,  7, "NITROGEN / HYDROGEN SULFIDE",       0.902271},
    { 2,  8, "NITROGEN / HYDROGEN",               1.08632},
    { 2,  9, "NITROGEN / CARBON MONOXIDE",        1.00571},
    { 2, 10, "NITROGEN / OXYGEN",                 1.021},
    { 2, 11, "NITROGEN / ISOBUTANE",              0.946914},
    { 2, 12, "NITROGEN / N-BUTANE",               0.973384},
    { 2, 13, "NITROGEN / ISOPENTANE",             0.95934},
    { 2, 14, "NITROGEN / N-PENTANE",              0.94552},
    { 3,  4, "CARBON DIOXIDE / ETHANE",           0.925053},
    { 3,  5, "CARBON DIOXIDE / PROPANE",          0.960237},
    { 3,  6, "CARBON DIOXIDE / WATER",            0.849408},
    { 3,  7, "CARBON DIOXIDE / HYDROGEN SULFIDE", 0.955052},
    { 3,  8, "CARBON DIOXIDE / HYDROGEN",         1.28179},
    { 3,  9, "CARBON DIOXIDE / CARBON MONOXIDE",  1.5},
    { 3, 11, "CARBON DIOXIDE / ISOBUTANE",        0.906849},
    { 3, 12, "CARBON DIOXIDE / N-BUTANE",         0.897362},
    { 3, 13, "CARBON DIOXIDE / ISOPENTANE",       0.726255},
    { 3, 14, "CARBON DIOXIDE / N-PENTANE",        0.859764},
    { 3, 15, "CARBON DIOXIDE / N-HEXANE",         0.855134},
    { 3, 16, "CARBON DIOXIDE / N-HEPTANE",        0.831229},
    { 3, 17, "CARBON DIOXIDE / N-OCTANE",         0.80831},
    { 3, 18, "CARBON DIOXIDE / N-NONANE",         0.786323},
    { 3, 19, "CARBON DIOXIDE / N-DECANE",         0.765171},
    { 4,  5, "ETHANE / PROPANE",                  1.02256},
    { 4,  6, "ETHANE / WATER",                    0.693168},
    { 4,  7, "ETHANE / HYDROGEN SULFIDE",         0.946871},
    { 4,  8, "ETHANE / HYDROGEN",                 1.16446},
    { 4, 12, "ETHANE / N-BUTANE",                 1.01306},
    { 4, 14, "ETHANE / N-PENTANE",                1.00532},
    { 5,  8, "PROPANE / HYDROGEN",                1.034787},
    { 5, 12, "PROPANE / N-BUTANE",                1.0049},
    { 7, 15, "HYDROGEN SULFIDE / N-HEXANE",       1.008692},
    { 7, 16, "HYDROGEN SULFIDE / N-HEPTANE",      1.010126},
    { 7, 17, "HYDROGEN SULFIDE / N-OCTANE",       1.011501},
    { 7, 18, "HYDROGEN SULFIDE / N-NONANE",       1.012821},
    { 7, 19, "HYDROGEN SULFIDE / N-DECANE",       1.014089},
    { 8,  9, "HYDROGEN / CARBON MONOXIDE",        1.1},
    { 8, 11, "HYDROGEN / ISOBUTANE",              1.3},
    { 8, 12, "HYDROGEN / N-BUTANE",               1.3},
};

// Each list is expanded on its own, so a pair may be listed in one and absent from another:
// METHANE / WATER is 0.708218 in BENERGY, but has no row here and is therefore 1.0 in BSIZE.
constexpr PairEntry kBsizePairs[] = {
    { 1,  2, "METHANE / NITROGEN",                1.00363},
    { 1,  3, "METHANE / CARBON DIOXIDE",          0.995933},
    { 1,  5, "METHANE / PROPANE",                 1.007619},
    { 1,  7, "METHANE / HYDROGEN SULFIDE",        1.00008},
    { 1,  8, "METHANE / HYDROGEN",                1.02326},
    { 1, 12, "METHANE / N-BUTANE",                0.997596},
    { 1, 14, "METHANE / N-PENTANE",               1.002529},
    { 1, 15, "METHANE / N-HEXANE",                0.982962},
    { 1, 16, "METHANE / N-HEPTANE",               0.983565},
    { 1, 17, "METHANE / N-OCTANE",                0.982707},
    { 1, 18, "METHANE / N-NONANE",                0.981849},
    { 1, 19, "METHANE / N-DECANE",                0.980991},
    { 2,  3, "NITROGEN / CARBON DIOXIDE",         0.982361},
    { 2,  4, "NITROGEN / ETHANE",                 1.00796},
    { 2,  7, "NITROGEN / HYDROGEN SULFIDE",       0.942596},
    { 2,  8, "NITROGEN / HYDROGEN",               1.03227},
    { 3,  4, "CARBON DIOXIDE / ETHANE",           1.00851},
    { 3,  7, "CARBON DIOXIDE / HYDROGEN SULFIDE", 1.00779},
    { 3, 15, "CARBON DIOXIDE / N-HEXANE",         0.910183},
    { 3, 16, "CARBON DIOXIDE / N-HEPTANE",        0.895362},
    { 3, 17, "CARBON DIOXIDE / N-OCTANE",         0.881152},
    { 3, 18, "CARBON DIOXIDE / N-NONANE",         0.86752},
    { 3, 19, "CARBON DIOXIDE / N-DECANE",         0.854406},
    { 4,  5, "ETHANE / PROPANE",                  0.986893},
    { 4,  7, "ETHANE / HYDROGEN SULFIDE",         0.999969},
    { 4,  8, "ETHANE / HYDROGEN",                 1.02034},
    { 7, 15, "HYDROGEN SULFIDE / N-HEXANE",       0.96813},
    { 7, 16, "HYDROGEN SULFIDE / N-HEPTANE",      0.96287},
    { 7, 17, "HYDROGEN SULFIDE / N-OCTANE",       0.957828},
    { 7, 18, "HYDROGEN SULFIDE / N-NONANE",       0.952441},
    { 7, 19, "HYDROGEN SULFIDE / N-DECANE",       0.948338},
};

// The last row ends up as BORIENT[2][5] = 1.67309, while the mirrored cell [5][2] stays 1.0,
// because only the i < j half receives values.
constexpr PairEntry kBorientPairs[] = {
    { 1,  3, "METHANE / CARBON DIOXIDE",  0.807653},
    { 1,  8, "METHANE / HYDROGEN",        1.95731},
    { 2,  3, "NITROGEN / CARBON DIOXIDE", 0.982746},
    { 3,  4, "CARBON DIOXIDE / ETHANE",   0.370296},
    { 3,  6, "CARBON DIOXIDE / WATER",    1.67309},
};

// Equal values in neighbouring rows are not repeats. The order check looks at i and j only, so the
// four ethane rows with 1.25 pass because their j runs 11, 12, 13, 14.
constexpr PairEntry kBconfPairs[] = {
    { 1,  2, "METHANE / NITROGEN",                0.886106},
    { 1,  3, "METHANE / CARBON DIOXIDE",          0.963827},
    { 1,  5, "METHANE / PROPANE",                 0.990877},
    { 1,  7, "METHANE / HYDROGEN SULFIDE",        0.736833},
    { 1,  8, "METHANE / HYDROGEN",                1.15639},
    { 1, 12, "METHANE / N-BUTANE",                0.992291},
    { 1, 14, "METHANE / N-PENTANE",               1.00367},
    { 1, 15, "METHANE / N-HEXANE",                1.302576},
    { 1, 16, "METHANE / N-HEPTANE",               1.191904},
    { 1, 17, "METHANE / N-OCTANE",                1.205769},
    { 1, 18, "METHANE / N-NONANE",                1.219634},
    { 1, 19, "METHANE / N-DECANE",                1.233498},
    { 2,  3, "NITROGEN / CARBON DIOXIDE",         0.835058},
    { 2,  4, "NITROGEN / ETHANE",                 0.816431},
    { 2,  5, "NITROGEN / PROPANE",                0.915502},
    { 2,  7, "NITROGEN / HYDROGEN SULFIDE",       0.993476},
    { 2,  8, "NITROGEN / HYDROGEN",               0.408838},
    { 2, 12, "NITROGEN / N-BUTANE",               0.993556},
    { 3,  4, "CARBON DIOXIDE / ETHANE",           0.96987},
    { 3,  7, "CARBON DIOXIDE / HYDROGEN SULFIDE", 1.04529},
    { 3,  9, "CARBON DIOXIDE / CARBON MONOXIDE",  0.9},
    { 3, 15, "CARBON DIOXIDE / N-HEXANE",         1.066638},
    { 3, 16, "CARBON DIOXIDE / N-HEPTANE",        1.077634},
    { 3, 17, "CARBON DIOXIDE / N-OCTANE",         1.088178},
    { 3, 18, "CARBON DIOXIDE / N-NONANE",         1.098291},
    { 3, 19, "CARBON DIOXIDE / N-DECANE",         1.108021},
    { 4,  5, "ETHANE / PROPANE",                  1.065173},
    { 4,  7, "ETHANE / HYDROGEN SULFIDE",         0.971926},
    { 4,  8, "ETHANE / HYDROGEN",                 1.61666},
    { 4, 11, "ETHANE / ISOBUTANE",                1.25},
    { 4, 12, "ETHANE / N-BUTANE",                 1.25},
    { 4, 13, "ETHANE / ISOPENTANE",               1.25},
    { 4, 14, "ETHANE / N-PENTANE",                1.25},
    { 7, 15, "HYDROGEN SULFIDE / N-HEXANE",       1.028973},
    { 7, 16, "HYDROGEN SULFIDE / N-HEPTANE",      1.033754},
    { 7, 17, "HYDROGEN SULFIDE / N-OCTANE",       1.038338},
    { 7, 18, "HYDROGEN SULFIDE / N-NONANE",       1.042735},
    { 7, 19, "HYDROGEN SULFIDE / N-DECANE",       1.046966},
};

// clang-format on

static_assert(std::size(kBenergyPairs) == 59);
// The counts catch a row that was dropped or added, which the order check can't see, since a list
// with a gap in it still ascends. Adding or removing a pair means changing the count as well.
static_assert(std::size(kBsizePairs) == 31);
static_assert(std::size(kBorientPairs) == 5);
static_assert(std::size(kBconfPairs) == 38);

// A row is in the right place when its numbers follow each other and name
// the component at that detailed number.
constexpr bool components_in_order() {
  // k is the array index and the detailed number is one higher, so the row at k = 5 has to carry
  // number 6.
  for (int k = 0; k < kMaxComp; ++k) {
    // This also catches a table that is too short: rows without an initializer are zero-filled, so
    // with 20 rows given the one at k = 20 would hold number 0 instead of 21.
    if (COMPONENTS[k].number != k + 1) return false;
  }
  return true;
}
// pairs_consistent looks components up as COMPONENTS[number - 1], so its name comparison depends
// on this order.
static_assert(components_in_order());

// Each row names the component that the component table gives this detailed number.
constexpr bool components_named() {
  // The names are compared character by character, so a difference in case or spacing fails too.
  // component_by_detailed has to remain usable in constant expressions, or the assertion below no
  // longer compiles.
  for (int k = 0; k < kMaxComp; ++k)
    if (COMPONENTS[k].name != component_by_detailed(k + 1).name) return false;
  return true;
}
static_assert(components_named());

// Checks what the sums over TERMS take for granted about row positions, flags and exponents. The
// first row that breaks a rule ends the loop with false, and the assertion below then stops the
// build.
constexpr bool terms_in_order() {
  for (int k = 0; k < kTerms; ++k) {
    const TermRow& t = TERMS[k];
    // density_term<n> and temperature_factor<n> read TERMS[n - 1] but use n itself as the index of
    // the coefficient, so term 13 must sit at index 12 for the two to belong together.
    if (t.n != k + 1) return false;
    // Every term carries at most one of the factors.
    if (t.GFLAG + t.QFLAG + t.FFLAG + t.SFLAG + t.WFLAG > 1) return false;
    // The ranges overlap: terms 13..18 count both as virial terms and as density terms. Terms
    // 1..12 are exempt from the exponent rules because the density sum starts at 13.
    if (t.n >= kFirstDensityTerm) {
      // EPOW selects an entry of the five-element ex array in unrolled.h, which is why it stops at
      // 4. With DEXP at least 1, each density term has a factor r^DEXP and vanishes at zero
      // density.
      if (t.DEXP < 1 || t.EPOW < 0 || t.EPOW > 4) return false;
      // The flag and the power must be both zero or both set, because density_term picks the
      // exponential by k = EFLAG * EPOW. With EFLAG = 1 and EPOW = 3, k is 3 and selects
      // exp(-r^3); with EFLAG = 0 and EPOW = 3, k would be 0 and the exponential would silently
      // become 1.
      if ((t.EFLAG == 0) != (t.EPOW == 0)) return false;
    }
    // temperature_factor applies only FFLAG, GFLAG and QFLAG, so an S or W flag on terms 19..58
    // would have no effect there.
    if (t.n > kVirialTerms && (t.SFLAG != 0 || t.WFLAG != 0)) return false;
  }
  return true;
}
static_assert(terms_in_order());

// Each entry names its pair "<name i> / <name j>", with i < j, and no pair
// appears twice: a transposed or mistyped number shows up here.
template <std::size_t N>
constexpr bool pairs_consistent(const PairEntry (&list)[N]) {
  // e also serves the order check at the end of the loop, which compares a row with the one before
  // it and so skips e = 0. Going from 1, 19 to 2, 3 is ascending because i rises, even though j
  // falls.
  for (std::size_t e = 0; e < N; ++e) {
    const PairEntry& p = list[e];
    // Has to come before the name lookups, which use i - 1 and j - 1 as indexes. Two bounds are
    // enough: i >= 1 and j <= kMaxComp together with i < j keep both numbers in range.
    if (p.i < 1 || p.j > kMaxComp || p.i >= p.j) return false;
    const std::string_view a = COMPONENTS[p.i - 1].name;
    const std::string_view b = COMPONENTS[p.j - 1].name;
    // The length is tested first so that the substr calls below start inside the text; substr
    // throws when its start lies past the end. METHANE / WATER needs 7 + 3 + 5 = 15 characters.
    if (p.pair.size() != a.size() + 3 + b.size()) return false;
    // For METHANE / WATER, characters 0 to 6 must be the first name, 7 to 9 the separator and the
    // rest from 10 on the second name.
    if (p.pair.substr(0, a.size()) != a || p.pair.substr(a.size(), 3) != " / " ||
        p.pair.substr(a.size() + 3) != b)
      return false;
    // Listed in ascending order, which also rules out repeats.
    if (e > 0 && (list[e - 1].i > p.i || (list[e - 1].i == p.i && list[e - 1].j >= p.j)))
      return false;
  }
  return true;
}
// The check is a template that runs only where it is called, so a new pair list needs its own
// assertion here.
static_assert(pairs_consistent(kBenergyPairs));
static_assert(pairs_consistent(kBsizePairs));
static_assert(pairs_consistent(kBorientPairs));
static_assert(pairs_consistent(kBconfPairs));

// Turns a short list into a full table at compile time. Only cells with i < j are written:
// BENERGY[0][1] is 0.97164 but BENERGY[1][0] is 1.0, so a reader must put the smaller detailed
// number first.
template <std::size_t N>
constexpr PairTable expand(const PairEntry (&list)[N]) {
  PairTable t{};
  // Must run before the listed values are written, as filling afterwards would wipe them out. The
  // diagonal gets 1.0 as well.
  for (auto& row : t) row.fill(1.0);
  // The indexes are not tested here; pairs_consistent has already bounded them. It also rules out
  // repeats, where the later row would otherwise win.
  for (const PairEntry& p : list) t[p.i - 1][p.j - 1] = p.value;
  return t;
}

}  // namespace

// These four stand outside the unnamed namespace, and the extern declarations in tables.h give
// them external linkage. Without that header a constexpr variable would be local to this file and
// its users elsewhere would not link.
constexpr PairTable BENERGY = expand(kBenergyPairs);
// All four tables have the same type, so passing the wrong list would still compile. BCONF[0][1]
// should come out as 0.886106.
constexpr PairTable BCONF = expand(kBconfPairs);
constexpr PairTable BSIZE = expand(kBsizePairs);
// With five listed pairs, 436 of the 21 * 21 = 441 cells hold 1.0.
constexpr PairTable BORIENT = expand(kBorientPairs);

// ---------------------------------------------------------------------------
// Method constants.
//   RGAS (MPa dm^3/(mol K)), TMIN (K), TMAX (K), PMIN (MPa), PMAX (MPa), DMAX (mol/dm^3)
// ---------------------------------------------------------------------------
constexpr MethodConstants CONSTANTS = {0.00831451, 0, 10000, 5e-10, 275, 12};

}  // namespace gasz::detail
