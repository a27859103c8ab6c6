// A file of analyses on the page: each row its own gas, set up and computed as if it
// were alone, as the command-line tool computes a states file with component columns.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "gasz/gross_inputs.h"
#include "gasz/model.h"
#include "gasz/vocabulary.h"
#include "web/batch.h"

namespace gasz::web {

struct GasRows {
  bool ok = false;  // false: nothing can be computed, see error
  std::string error;
  std::string field;  // the page's field a refusal names ("trefhv", "trefdr", "pref"), or ""
  model::Method method = model::Method::detailed;
  bool extrapolate = false;
  bool phase_check = true;
  // The gross method takes each row's composition by the inputs computed from it.
  int gross_method = 1;
  heating::GrossReference gross_reference;
  std::vector<Prop> props;
  std::vector<model::State> states;
  std::vector<std::array<double, 21>> gases;  // mole percent by screen ID, one per state
  // Filled by compute_rows, one per state: the status, the note's reason, the molar mass
  // (0 for a row without a gas) and the props in order (NaN where the state failed).
  std::vector<Status> status;
  std::vector<NoteReason> notes;
  std::vector<double> M;
  std::vector<double> values;
  // The first row (0-based) whose gas the method could not set up, why, and how many.
  std::size_t refused = 0, first_refused = 0;
  std::string refused_why;
};

// The rows of method m ready to compute: none yet computed. Refused for no states,
// more than kMaxStates, a gas for every state missing, or reference conditions of the
// gross method that the summation method has no tables for.
GasRows set_up_rows(model::Method m, std::vector<model::State> states,
                    std::vector<std::array<double, 21>> gases, int gross_method,
                    const heating::GrossReference& ref);

// Sets up and computes rows [begin, end): each row's gas of its own, its one state
// tested directly for its phase, as the tool's rows are.
void compute_rows(GasRows& rows, std::size_t begin, std::size_t end);

}  // namespace gasz::web
