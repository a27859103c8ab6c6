// COMPST, COMPST_lines: the composition table, on the display or into the setup file.
#include <string>
#include <vector>

#include "console/edit.h"
#include "menus/routines.h"

namespace gasz::menus {
namespace {

// The value goes to columns 30 to 39, where the setup file load reads it back.
constexpr const char* kRows[21] = {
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

}  // namespace

std::vector<std::string> COMPST_lines(const SETUPREC& setup) {
  std::vector<std::string> lines;
  lines.reserve(23);
  lines.emplace_back("   ID #   COMPONENT         MOLE PERCENT");
  lines.emplace_back("   ----   ---------------    ----------");
  for (int id = 0; id < 21; ++id) {
    lines.push_back(kRows[id] + console::edit_f(setup.XCOMP[id], 10, 6));
  }
  return lines;
}

void COMPST(Session& s) {
  for (const std::string& l : COMPST_lines(s.setup)) s.con.line(l);
}

}  // namespace gasz::menus
