// COMPST, COMPST_lines: the composition table on the display (the setup file writes the same rows).
#include <string>
#include <vector>

#include "menus/routines.h"
#include "setupfile/edit.h"
#include "setupfile/setup_file.h"

namespace gasz::menus {

std::vector<std::string> COMPST_lines(const SETUPREC& setup) {
  std::vector<std::string> lines;
  lines.reserve(23);
  for (std::string_view heading : setupfile::kCompositionHeading) lines.emplace_back(heading);
  for (int id = 0; id < 21; ++id) {
    lines.push_back(std::string(setupfile::kCompositionRows[id]) +
                    setupfile::edit_f(setup.XCOMP[id], 10, 6));
  }
  return lines;
}

void COMPST(Session& s) {
  for (const std::string& l : COMPST_lines(s.setup)) s.con.line(l);
}

}  // namespace gasz::menus
