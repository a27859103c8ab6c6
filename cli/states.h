// States, read_states, grid_states: the states of a run, from a CSV or from -T and -P grids.
#pragma once

#include <cstddef>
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
};

struct States {
  std::vector<Piece> pieces;              // the states, in order
  std::size_t count = 0;                  // states in all pieces
  std::vector<std::string> copied_names;  // input columns other than T and P
  Text file;                              // the CSV, which the fields view
};

// The CSV `name` ("-": stdin), read and parsed on up to `threads` threads: a header
// naming a T and a P column with their units, then one state per record. Every other
// column is copied to the output. An InputError names the line of the first bad record.
void read_states(const std::string& name, States& in, int threads);

// Every T of `T_text` with every P of `P_text`, P varying fastest.
void grid_states(const std::string& T_text, const std::string& P_text, States& in);

}  // namespace gasz::cli
