// GASZMAIN, banner_lines: the banner, the start values and the main menu loop.
#include <string>
#include <vector>

#include "menus/routines.h"
#include "setupfile/listread.h"

namespace gasz::menus {
namespace {

// Runs the interactive session from banner to exit. GASZMAIN shows the boxed banner, resets the
// setup record and opens the report stream, then loops: draw the menu, read a two-character
// answer, dispatch on its number. The handlers share state through the Session, and METHSEL in its
// setup record decides which options are open. The loop ends on a lone X, or when the console
// throws at the end of input, which run_program catches.
constexpr int kBoxText = 56;

// The text must not exceed kBoxText: the subtraction is unsigned and would wrap to a huge count. A
// 30-character title gets (56 - 30) / 2 = 13 blanks in front, and the resize adds the 13 behind.
std::string centred(std::string_view text) {
  std::string line((kBoxText - text.size()) / 2, ' ');
  line += text;
  line.resize(kBoxText, ' ');
  return line;
}

// Pads to the box width; the resize would also cut a longer text.
std::string left(std::string_view text) {
  std::string line(text);
  line.resize(kBoxText, ' ');
  return line;
}

void show_menu(Session& s) {
  console::Console& c = s.con;
  c.clear(25);
  c.line("  Compressibility Factor Program");
  c.line("  Select option:");
  c.line("");
  c.line("  (1)   Select UNITS (SI, Engineering, Custom)");
  c.line("  (2)   Select CALCULATION METHOD");
  c.line("  (3)   VIEW calculation setup");
  c.line("  (4)   Generate a TABLE of properties (Z, d, or Fpv)");
  c.line("  (5)   Calculate Z, d, and Fpv at T and P");
  c.line("  (6)   Calculate Z, d, and Fpv at constant TEMPERATURE");
  c.line("  (7)   Calculate Z, d, and Fpv at constant PRESSURE");
  c.line("  (8)   Select OUTPUT device");
  c.line("  (9)   SAVE setup information to a file");
  c.line("  (10)  LOAD setup information from a file");
  c.line("  (X)   EXIT to operating system");
  c.clear(2);
}

// Options 3 to 7 and 9 need a gas to work on.
bool method_selected(Session& s) {
  // 0 means no method; METHOD stores 1 for detailed and 2 for gross. A cancelled input or a failed
  // set-up puts 0 back, so this is tested at every choice.
  if (s.setup.METHSEL != 0) return true;
  s.con.pause(" Please select a method first");
  return false;
}

}  // namespace

std::vector<std::string> banner_lines() {
  const std::string top = console::cp437(0xC9);
  const std::string h = console::cp437(0xCD);
  const std::string tr = console::cp437(0xBB);
  const std::string v = console::cp437(0xBA);
  const std::string bl = console::cp437(0xC8);
  const std::string br = console::cp437(0xBC);
  // Each entry must fill exactly kBoxText columns or the right border shifts. The disclaimer
  // bypasses the helpers because its literal is already 56 characters long.
  const std::string texts[20] = {
      left(""),
      left(""),
      centred("COMPRESSIBILITY FACTOR PROGRAM"),
      centred("Z, DENSITY AND SUPERCOMPRESSIBILITY OF NATURAL GAS"),
      left(""),
      left(""),
      left(" Developed for gas measurement engineers, with"),
      left(" support from the users who checked its results"),
      left(" against independent calculations of the same"),
      left(" equations of state."),
      left(""),
      left(""),
      left(" For information:"),
      left("    the maintainers of this program;"),
      left("    see the README and the user guide that"),
      left("    came with it for where to report problems"),
      left("    and ask questions."),
      left(""),
      " Disclaimer:  User assumes all risk and responsibility. ",
      left(" Release: December 2026"),
  };
  std::vector<std::string> lines;
  const std::string indent(10, ' ');
  std::string rule;
  // h is a string, so the rule is built by appending it once per column.
  for (int i = 0; i < kBoxText; ++i) rule += h;
  lines.push_back(indent + top + rule + tr);
  for (const std::string& t : texts) lines.push_back(indent + v + t + v);
  lines.push_back(indent + bl + rule + br);
  return lines;
}

void GASZMAIN(Session& s) {
  SETUPREC& st = s.setup;
  s.con.clear(2);
  for (const std::string& l : banner_lines()) s.con.line(l);
  s.con.pause();

  // With no method and an all-zero composition, options 3 to 7 and 9 are refused until a gas is
  // set up.
  st.METHSEL = 0;
  st.XCOMP.fill(0.0);
  st.UNITSEL = 1;
  UNITSG(s);
  st.OUTFILE = "nul";
  std::string err;
  s.report.open(st.OUTFILE.trimmed(), &err);  // the null device always opens

  for (;;) {
    show_menu(s);
    const std::string answer = s.con.read_line(2);
    // An answer that does not parse becomes 0, which has no case of its own, so letters reach the
    // default branch.
    const int option = setupfile::parse_i2(answer).value_or(0);
    switch (option) {
      case 1:
        st.UNITSEL = 0;
        UNITSG(s);
        break;
      case 2:
        METHOD(s);
        break;
      case 3:
        if (method_selected(s)) STATUS(s);
        break;
      case 4:
        if (method_selected(s)) TABLES2(s);
        break;
      case 5:
      case 6:
      case 7:
        if (method_selected(s)) TABLES(s, option);
        break;
      case 8: {
        // Zero makes OUTPUT show its menu; 1 to 3 would select a destination without asking.
        int DEVSEL = 0;
        OUTPUT(s, DEVSEL);
        break;
      }
      case 9:
        if (method_selected(s)) CONFIG(s, 9);
        break;
      case 10:
        // Loading skips the method check, so it works straight after the start.
        CONFIG(s, 10);
        break;
      default:
        // X must stand alone in the first column: " X" and "Xa" show the menu anew.
        if (answer == "X " || answer == "x ") return;
        break;
    }
  }
}

}  // namespace gasz::menus
