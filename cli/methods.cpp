// choose_methods, check_gross_reference and set_up_for.
#include "cli/methods.h"

#include <algorithm>

#include "cli/input.h"

namespace gasz::cli {

// Turns the -m text into methods, tries out the gross reference conditions, and builds one
// method's gas. choose_methods and check_gross_reference report bad input through fail, which does
// not return. set_up_for hands a refusal back in SetUp::why instead, so its caller decides whether
// one refused method ends the run.
std::vector<model::Method> choose_methods(const std::string& text, const GasChoice& choice) {
  if (text.empty()) return {choose_method(text, choice)};
  std::vector<model::Method> methods;
  if (trim(text) == "all") {
    // This branch never reaches choose_method, so the demand for a composition has to be made
    // here.
    if (!choice.gas.has_composition) fail("--method all takes a composition");
    for (const model::MethodInfo& m : model::kMethods)
      if (m.available) methods.push_back(m.method);
    return methods;
  }
  for (const std::string& name : list_items(text)) {
    if (name.empty()) fail("--method " + text + ": an empty name in the list");
    const model::Method m = choose_method(name, choice);
    if (std::find(methods.begin(), methods.end(), m) != methods.end())
      fail("--method " + text + ": " + name + " is given twice");
    methods.push_back(m);
  }
  return methods;
}

void check_gross_reference(const heating::GrossReference& ref) {
  // Methane alone: a gas every table has, so only the conditions can be refused.
  std::array<double, 21> methane{};
  methane[0] = 100;
  model::GrossDescription g;
  const heating::Outcome o = heating::gross_inputs(methane, 1, ref, g);
  // The cases need no break because fail never returns; a status other than these three passes
  // without a message.
  switch (o.status) {
    case heating::Status::combustion_T:
      fail("--ref-T-hv: " + o.message);
    case heating::Status::metering_T:
      fail("--ref-T-rd: " + o.message);
    case heating::Status::metering_P:
      fail("--ref-P: " + o.message);
    default:
      break;
  }
}

SetUp set_up_for(model::Method m, const model::GasDescription& desc,
                 const GrossOfComposition& gross) {
  SetUp s;
  // Only the gross method of a composition needs computed inputs; the rest take desc as it stands.
  if (m != model::Method::gross || !desc.has_composition) {
    s.gas = model::Gas::set_up(m, desc, s.why);
    return s;
  }
  model::GasDescription d;
  d.has_composition = false;
  d.gross_of_composition = true;
  d.percent = desc.percent;
  d.reference = desc.reference;
  // Fills d.gross, which the set-up below reads, so it must come first.
  const heating::Outcome o = heating::gross_inputs(desc.percent, gross.method, gross.ref, d.gross);
  if (!o.ok()) {
    s.why = "the gross inputs of the composition: " + o.message;
    return s;
  }
  s.gas = model::Gas::set_up(m, d, s.why);
  return s;
}

}  // namespace gasz::cli
