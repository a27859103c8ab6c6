// SetupFile, parse_setup_file, format_setup_file, store_setup_file: the setup file as text.
// What a save writes and what a load takes from it, apart from the console and
// the file system, so the tests and the fuzz target can drive the format directly.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "record/setuprec.h"

namespace gasz::setupfile {

// The fields a setup file stores, as read (XGROSS already fractions).
struct SetupFile {
  int METHSEL = 0;
  FixedText<80> OUTFILE;
  int UNITSEL = 0;                   // 0 in the file already turned into 1
  Label PUNIT, TUNIT, DUNIT, HUNIT;  // read only when UNITSEL is 5
  std::array<double, 21> XCOMP{};
  int GROSSMTH = 0;
  double TREFHV = 0, TREFDR = 0, PREF = 0, HVGROSS = 0, RELDEN = 0;
  std::array<double, 4> XGROSS{};  // SETUPREC XGROSS[1] to [4]: N2, CO2, H2, CO
};

// The composition table as the display and the file show it: two headings, then
// per screen ID the 29 columns before its value, which fills columns 30 to 39.
inline constexpr std::string_view kCompositionHeading[2] = {
    "   ID #   COMPONENT         MOLE PERCENT",
    "   ----   ---------------    ----------",
};
inline constexpr std::string_view kCompositionRows[21] = {
    "     1    METHANE            ", "     2    ETHANE             ",
    "     3    PROPANE            ", "     4    ISOBUTANE          ",
    "     5    N-BUTANE           ", "     6    ISOPENTANE         ",
    "     7    N-PENTANE          ", "     8    N-HEXANE           ",
    "     9    N-HEPTANE          ", "    10    N-OCTANE           ",
    "    11    N-NONANE           ", "    12    N-DECANE           ",
    "    13    CARBON DIOXIDE     ", "    14    NITROGEN           ",
    "    15    HYDROGEN SULFIDE   ", "    16    HELIUM             ",
    "    17    WATER              ", "    18    OXYGEN             ",
    "    19    ARGON              ", "    20    HYDROGEN           ",
    "    21    CARBON MONOXIDE    ",
};
static_assert(std::ranges::all_of(kCompositionRows,
                                  [](std::string_view r) { return r.size() == 29; }));

enum class SetupFileError { none, premature_end, invalid_input };

// Reads the whole text of a setup file (lines ending in "\r\n" or "\n").
// On an error out is left in an unspecified state; the caller reads into a
// scratch copy and takes it over only on success.
SetupFileError parse_setup_file(std::string_view text, SetupFile& out);

// The text a save writes for st: 38 lines, 42 with custom units, each ending
// in "\r\n". Every value is written so that parse_setup_file reads it back.
std::string format_setup_file(const SETUPREC& st);

// The stored fields of f written into st, as a load takes them over (UNITSEL
// 5 brings its four labels); nothing else of st changes.
void store_setup_file(const SetupFile& f, SETUPREC& st);

}  // namespace gasz::setupfile
