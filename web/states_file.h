// A file of states as the command-line tool's -i takes it: a CSV whose header names a
// temperature and a pressure column (T_K,P_MPa or T[F],P[psig]) and, for a file of
// analyses, component columns that give each row its own gas. Read by the tool's CSV
// reader and the library's parser, so a file gives the page what it gives the tool.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gasz/model.h"

namespace gasz::web {

struct StatesFile {
  bool ok = false;
  std::string error;                 // "line 3: column T_K: "x" is not a number"
  std::size_t line = 0;              // the line of the error, 0 for none or the whole file
  std::vector<model::State> states;  // K, MPa, in the file's order
  std::string T_column, P_column;    // the header's names of the two columns
  // A file of analyses: each state's gas (mole percent by screen ID), the header's
  // component columns, and how many rows were normalized to 100 %.
  bool gas_per_row = false;
  std::vector<std::array<double, 21>> gases;
  std::vector<std::string> component_columns;
  std::size_t normalized = 0;
};

// The states (and gases) of the file's text; the other columns are passed over.
StatesFile read_states_file(std::string_view text);

}  // namespace gasz::web
