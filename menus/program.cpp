// run_program: one whole run of the menu program, ended cleanly at the end of input.
#include "menus/program.h"

#include <optional>
#include <string>

#include "menus/routines.h"

namespace gasz::menus {

int run_program(console::Console& con) {
  Session s(con);
  try {
    GASZMAIN(s);
  } catch (const console::EndOfInput&) {
    // Scripted sessions end here: nothing more to read is a normal end.
  }
  s.report.close();
  // No pause at the end: the keyboard may be gone. The message still shows.
  if (std::optional<std::string> e = s.report.take_error()) con.line(" Error:  " + *e);
  con.finish();
  return 0;
}

}  // namespace gasz::menus
