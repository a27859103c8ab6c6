// States, read_states, grid_states: the states of a run, from a CSV or from -T and -P grids.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/parallel.h"
#include "gasz/model.h"

namespace gasz::cli {

// A run of consecutive states, worked on by one thread at a time.
struct Piece {
  std::vector<model::State> states;
  std::vector<Field> copied;  // copied_names.size() fields per state (views into the file)
  // A file of one gas per row: each state's gas (mole percents by screen ID, as -g
  // would give them) and the line of its record in the file.
  std::vector<std::array<double, 21>> gases;
  std::vector<std::size_t> lines;
  std::size_t normalized = 0;  // gases whose amounts did not add up to 100 (or 1)
};

struct States {
  std::vector<Piece> pieces;              // the states, in order
  std::size_t count = 0;                  // states in all pieces
  std::vector<std::string> copied_names;  // input columns other than T, P and components
  bool gas_per_row = false;               // the file's component columns give each row's gas
  Text file;                              // the CSV, which the fields view
};

// What a file of one gas per row takes from the command line: the state of every row
// where the file has no column for it (-T and -P), and whether a row's amounts may add
// up to anything (else a sum far from 100 % or 1 is refused at its line).
struct StateDefaults {
  std::optional<double> T, P;
  bool normalize = false;
};

// The CSV `name` ("-": stdin), read and parsed on up to `threads` threads: a header
// naming a T and a P column with their units (or leaving one to `given`, when the file
// has component columns), then one state per record. Component columns, named as
// --list-components names them, make each row a gas of its own; every other column is
// copied to the output. An InputError names the line (and the column) of the first bad
// record.
void read_states(const std::string& name, States& in, int threads, const StateDefaults& given);

// Every T of `T_text` with every P of `P_text`, P varying fastest.
void grid_states(const std::string& T_text, const std::string& P_text, States& in);

}  // namespace gasz::cli
