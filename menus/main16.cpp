// main of gasz16: the menu program with the DOS console behaviour (carriage
// control, "Press Enter to Continue.", re-typing an unreadable number).
#include <iostream>

#include "menus/program.h"

int main() {
  gasz::console::DosConsole con(std::cin, std::cout);
  return gasz::menus::run_program(con);
}
