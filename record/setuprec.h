// SETUPREC, FixedText: every user setting and what the selected method publishes.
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

#include "record/facts.h"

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

// The facts a set-up published, as the record holds them, and the record holding them.
// A set-up starts from the record's (a method leaves a fact it does not publish as it
// was) and ends by copying them back.
inline MethodFacts facts_of(const SETUPREC& st) {
  return {st.RGAS, st.MRMIX, st.TMIN, st.TMAX, st.PMIN, st.PMAX, st.DMAX, st.ZB, st.DB};
}
inline void publish(const MethodFacts& f, SETUPREC& st) {
  st.RGAS = f.RGAS;
  st.MRMIX = f.MRMIX;
  st.TMIN = f.TMIN;
  st.TMAX = f.TMAX;
  st.PMIN = f.PMIN;
  st.PMAX = f.PMAX;
  st.DMAX = f.DMAX;
  st.ZB = f.ZB;
  st.DB = f.DB;
}

}  // namespace gasz
