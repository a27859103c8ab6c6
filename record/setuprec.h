// SETUPREC, FixedText, TBASE, PBASE: every user setting and what the selected method publishes.
//
// Arrays are 0-based in C++: XCOMP[0] is screen ID 1 (methane), XGROSS[0] is
// the equivalent hydrocarbon, XGROSS[1] nitrogen, ... XGROSS[4] carbon monoxide.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace gasz {

// A fixed-length, blank-padded character field. Assignment cuts or pads; a
// comparison with a shorter text treats that text as padded with blanks.
template <std::size_t N>
class FixedText {
 public:
  FixedText() { text_.fill(' '); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  FixedText& operator=(const char* s) { return *this = std::string_view(s); }

  // All N characters, trailing blanks included.
  std::string_view view() const { return {text_.data(), N}; }
  std::string str() const { return std::string(view()); }
  // Without the trailing blanks (a file name, a label to compare).
  std::string_view trimmed() const {
    std::string_view v = view();
    std::size_t end = v.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : v.substr(0, end + 1);
  }
  bool blank() const { return trimmed().empty(); }
  static constexpr std::size_t size() { return N; }

  friend bool operator==(const FixedText& a, std::string_view b) {
    return a.trimmed() == trim_right(b);
  }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.text_ == b.text_; }

 private:
  static std::string_view trim_right(std::string_view s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
  }
  void assign(std::string_view s) {
    text_.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), N), text_.begin());
  }
  std::array<char, N> text_{};
};

using Label = FixedText<10>;

struct SETUPREC {
  int METHSEL = 0;   // 0 none, 1 detailed, 2 gross
  int GROSSMTH = 0;  // gross input method 1 or 2, 0 none
  int UNITSEL = 1;   // last number entered at the units menu
  FixedText<80> OUTFILE{"nul"};
  Label PUNIT{"MPa"};
  Label TUNIT{"K"};
  Label DUNIT{"mol/dm^3"};
  Label HUNIT{"MJ/m^3"};
  double TREFHV = 0;   // K, combustion basis
  double TREFDR = 0;   // K, flow basis
  double PREF = 0;     // MPa, flow basis
  double HVGROSS = 0;  // MJ/m^3
  double RELDEN = 0;
  std::array<double, 5> XGROSS{};  // mole fractions
  std::array<double, 21> XCOMP{};  // mole percent, screen order
  double ZB = 0;
  double DB = 0;  // mol/dm^3
  double TMIN = 0, TMAX = 0, PMIN = 0, PMAX = 0, DMAX = 0;
  double RGAS = 0;
  double MRMIX = 0;  // g/mol
};

// A characterization gave a usable equation of state only when its base state
// is finite with ZB and DB positive: every Fpv is the square root of ZB / Z,
// and a DB of 0 is what a base-state density search that failed leaves.
inline bool base_state_usable(double ZB, double DB) {
  return std::isfinite(ZB) && std::isfinite(DB) && ZB > 0 && DB > 0;
}

// The base conditions of ZB and DB (60 F and 14.73 psia), exactly as both methods use them.
inline constexpr double TBASE = 288.7055555555556;
inline constexpr double PBASE = 0.10155977060999999;
// Both are fixed numbers of the methods, not conversions: UNITS turns 60 F into
// (459.67 + 60) * 5/9 = 288.70555555555563, one ulp above TBASE, and 14.73 psia into
// 14.73 * 0.006894757 = 0.10155977061, one ulp above PBASE. Nobody should "simplify"
// either into its conversion: every ZB and DB would change in its last digits.
static_assert(TBASE != (459.67 + 60) * 0.5555555555555556 && TBASE == 288.7055555555556);
static_assert(PBASE != 14.73 * 0.006894757 && PBASE == 0.10155977060999999);

}  // namespace gasz
