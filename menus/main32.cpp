// main of gasz32: the menu program on a plain console.
#include <iostream>

#include "menus/program.h"

int main() {
  gasz::console::PlainConsole con(std::cin, std::cout);
  return gasz::menus::run_program(con);
}
