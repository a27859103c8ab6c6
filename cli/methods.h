// choose_methods, check_gross_reference, set_up_for: the methods of a run and each one's
// gas, the gross method's of a composition by the inputs computed from it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cli/gas_readers.h"
#include "gasz/gross_inputs.h"
#include "gasz/model.h"

namespace gasz::cli {

// The methods of -m: one name, "all" (every method of this build) or a list
// ("detailed,gross"), in the order given; empty: the one choose_method gives. An
// InputError for a method unknown, not built, given twice or not taking the gas.
std::vector<model::Method> choose_methods(const std::string& text, const GasChoice& choice);

// An InputError, naming the option, for reference conditions the summation method has
// no tables for.
void check_gross_reference(const heating::GrossReference& ref);

// How the gross method takes a composition.
struct GrossOfComposition {
  int method = 1;  // 1: HV, RD, CO2; 2: RD, N2, CO2
  heating::GrossReference ref;
};

// A method's gas, or none with the reason: the set-up's refusal, or the summation
// method's of the composition the gross inputs were to be computed from.
struct SetUp {
  std::unique_ptr<model::Gas> gas;
  std::string why;
};

// The gas of `desc` for method m; the gross method of a composition by the inputs
// `gross` says how to compute.
SetUp set_up_for(model::Method m, const model::GasDescription& desc,
                 const GrossOfComposition& gross);

}  // namespace gasz::cli
