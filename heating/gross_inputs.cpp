// gross_inputs: a composition turned into the gross method's inputs.
#include "gasz/gross_inputs.h"

#include <cmath>

#include "gasz/parse.h"

namespace gasz::heating {
namespace {

// The table row of each screen ID and the screen IDs of the gross method's contents,
// found by name once.
struct Rows {
  std::array<int, 21> row{};
  int N2 = 0, CO2 = 0, H2 = 0, CO = 0;
  Rows() {
    for (int i = 0; i < 21; ++i) row[i] = row_of(parse::kComponents[i].name).value_or(-1);
    N2 = *parse::component("N2");
    CO2 = *parse::component("CO2");
    H2 = *parse::component("H2");
    CO = *parse::component("CO");
  }
};

const Rows& rows() {
  static const Rows r;
  return r;
}

}  // namespace

Outcome gross_inputs(const std::array<double, 21>& percent, int method, const GrossReference& ref,
                     model::GrossDescription& out) {
  if (method != 1 && method != 2)
    return {Status::amount, "the gross method is 1 (HV, RD, CO2) or 2 (RD, N2, CO2)"};
  Gas gas;
  const Rows& at = rows();
  for (int i = 0; i < 21; ++i) {
    if (at.row[i] < 0)
      return {Status::amount, "the summation method has no table row for " +
                                  std::string(parse::kComponents[i].name)};
    gas.amount[at.row[i]] = percent[i];
  }
  Result r;
  const Outcome o = summation(gas, {ref.TREFHV, ref.TREFDR, ref.PREF}, r);
  if (!o.ok()) return o;
  // Contents in mole percent of the normalized gas. A gas that adds up to 100 (as
  // closely as a composition does that is not said to be normalized) hands its percents
  // over unchanged, as --gross1 and --gross2 take them.
  const bool whole = std::fabs(r.sum - 100) <= 5e-7;
  auto pct = [&](int id) { return whole ? percent[id] : percent[id] / r.sum * 100; };
  out = model::gross_from_percent(method, r.GCV.value, r.RDref.value, pct(at.N2), pct(at.CO2),
                                  pct(at.H2), pct(at.CO));
  out.TREFHV = ref.TREFHV;
  out.TREFDR = ref.TREFDR;
  out.PREF = ref.PREF;
  return {};
}

}  // namespace gasz::heating
