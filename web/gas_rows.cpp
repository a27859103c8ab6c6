// set_up_rows and compute_rows: a file of analyses, one gas per row.
#include "web/gas_rows.h"

#include <cmath>
#include <memory>

namespace gasz::web {

GasRows set_up_rows(model::Method m, std::vector<model::State> states,
                    std::vector<std::array<double, 21>> gases, int gross_method,
                    const heating::GrossReference& ref) {
  GasRows out;
  out.method = m;
  if (!states_fit(states.size(), out.error)) return out;
  if (gases.size() != states.size()) {
    out.error = "a gas for every state is needed";
    return out;
  }
  if (m == model::Method::gross) {
    // Methane alone: a gas every table has, so only the conditions can be refused.
    std::array<double, 21> methane{};
    methane[0] = 100;
    model::GasDescription probe;
    if (!gross_of_composition(methane, gross_method, ref, probe, out.error, out.field)) {
      if (out.field == "gas") out.field.clear();
      return out;
    }
  }
  out.ok = true;
  out.gross_method = gross_method;
  out.gross_reference = ref;
  out.props = method_props(m);
  const std::size_t n = states.size();
  out.states = std::move(states);
  out.gases = std::move(gases);
  out.status.assign(n, Status::no_gas);
  out.notes.assign(n, NoteReason::none);
  out.M.assign(n, 0);
  out.values.assign(n * out.props.size(), NAN);
  return out;
}

void compute_rows(GasRows& rows, std::size_t begin, std::size_t end) {
  if (!rows.ok || begin >= end || end > rows.states.size()) return;
  model::Options opt;
  opt.properties = model::method_info(rows.method).helmholtz;
  opt.extrapolate = rows.extrapolate;
  opt.phase_check = rows.phase_check;
  // A gas of one state: tracing its envelope for the fast path would cost more than
  // the test, and the verdict is the same.
  opt.phase_fast_path = false;
  const std::size_t k = rows.props.size();
  for (std::size_t i = begin; i < end; ++i) {
    model::GasDescription d;
    d.percent = rows.gases[i];
    std::string why, field;
    std::unique_ptr<model::Gas> gas;
    if (rows.method != model::Method::gross ||
        gross_of_composition(rows.gases[i], rows.gross_method, rows.gross_reference, d, why, field))
      gas = model::Gas::set_up(rows.method, d, why);
    if (!gas) {
      if (rows.refused++ == 0) {
        rows.first_refused = i;
        rows.refused_why = why;
      }
      continue;
    }
    const model::State& s = rows.states[i];
    const model::Result r = gas->compute(s, opt);
    rows.status[i] = r.status;
    rows.M[i] = gas->M();
    if (r.status == Status::note) {
      std::unique_ptr<Gerg2008Gas> gerg;
      rows.notes[i] = note_reason(*gas, s, gerg);
    }
    if (!is_failure(r.status))
      for (std::size_t j = 0; j < k; ++j)
        rows.values[i * k + j] = model::prop_value(rows.props[j], s, r, *gas);
  }
}

}  // namespace gasz::web
