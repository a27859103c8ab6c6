// OUTPUT: where the report stream goes (nowhere, a file or the printer).
#include <optional>
#include <string>

#include "menus/routines.h"

namespace gasz::menus {
namespace {

void show_menu(Session& s) {
  console::Console& c = s.con;
  c.clear(25);
  c.line("  OUTPUT MENU:");
  c.line("");
  c.line("  (1)  Display  (Output to the display only)");
  c.line("  (2)  File     (Output to the display and a file)");
  c.line("  (3)  Printer  (Output to the display and the printer)");
  c.line("  (0)  Return to the main menu");
  c.clear(2);
}

// Opens the report stream on name. A destination that cannot be opened must
// not cost the user the gas typed so far: say why and keep the stream where
// it was, with OUTFILE still naming it (a silent call of the setup load has
// already stored the new name in OUTFILE).
void reopen(Session& s, const FixedText<80>& name) {
  FixedText<80>& OUTFILE = s.setup.OUTFILE;
  std::string err;
  if (s.report.open(name.trimmed(), &err)) {
    OUTFILE = name;
    return;
  }
  if (OUTFILE == name) OUTFILE = s.report.name();
  s.con.pause(" " + err);
}

}  // namespace

void OUTPUT(Session& s, int& DEVSEL) {
  for (;;) {
    const bool asked = DEVSEL == 0;
    int choice = DEVSEL;
    if (asked) {
      show_menu(s);
      const std::optional<int> n = s.con.read_int();
      if (!n) continue;
      choice = *n;
    }
    switch (choice) {
      case 0:
        return;  // only the menu gets here: DEVSEL 0 always asks
      case 1:
        reopen(s, FixedText<80>("nul"));
        return;
      case 2: {
        FixedText<80> name = s.setup.OUTFILE;
        if (asked) {
          s.con.line(" Enter the filespec for your output file.");
          s.con.clear(2);
          name = s.con.read_line(80);
          if (name.blank()) name = "nul";
          if (has_control_character(name.trimmed())) {
            s.con.pause(" Error:  A file name may not hold control characters");
            return;
          }
        }
        reopen(s, name);
        return;
      }
      case 3:
        reopen(s, FixedText<80>("prn"));
        return;
      default:
        DEVSEL = 0;
        break;
    }
  }
}

}  // namespace gasz::menus
