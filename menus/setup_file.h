// SetupFile, parse_setup_file, format_setup_file, store_setup_file: the setup file as text.
// What a save writes and what a load takes from it, apart from the console and
// the file system, so the tests and the fuzz target can drive the format directly.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "record/setuprec.h"

namespace gasz::menus {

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

}  // namespace gasz::menus
