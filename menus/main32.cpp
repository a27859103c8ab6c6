// gasz32: the console build.
#include <iostream>

#include "menus/program.h"

int main() {
  gasz::console::PlainConsole con(std::cin, std::cout);
  return gasz::frontend::run_program(con);
}
