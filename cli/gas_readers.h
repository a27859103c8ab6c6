// read_gas, choose_method, method_names: the gas of a run and the method it is computed by.
#pragma once

#include <optional>
#include <string>

#include "cli/request.h"
#include "gasz/gross_inputs.h"
#include "gasz/model.h"
#include "gasz/parse.h"

namespace gasz::cli {

struct GasChoice {
  model::GasDescription gas;
  std::optional<model::Method> method;  // the one a setup file names
};

// The one gas `request` gives; an InputError for none, several or a bad one, or for a
// composition far from 100 % without request.normalize (a setup file's is normalized
// whatever its sum, as the menu program does). A parser's note goes to stderr.
GasChoice read_gas(const GasInput& request);

// True when an option of the gross method of a composition is given: --gross-method or
// a reference condition.
bool gross_options(const GasInput& request);

// The reference conditions of --ref-T-hv, --ref-T-rd and --ref-P, the defaults where
// not given; an InputError for a value that is none.
heating::GrossReference gross_reference(const GasInput& request);

// The gas of -g's text: components with amounts.
model::GasDescription gas_from_text(const std::string& text, bool normalize);

// The composition of -g or --gas-file alone, as parsed (with the scale of its amounts);
// an InputError for none, another kind of gas or a bad one.
parse::GasText read_composition(const GasInput& request);

// The reference conditions of --combustion-T, --metering-T and --metering-P, with the
// summation method's defaults; whether they name a table's temperature is the method's to say.
heating::Conditions read_conditions(const ReferenceInput& request);

// The method `name` names, else the setup file's, else the default for the gas;
// an InputError for a method unknown, not built or not taking this kind of gas (the
// gross method takes a composition by the inputs computed from it).
model::Method choose_method(const std::string& name, const GasChoice& choice);

// The methods of this build, as -m takes them: "detailed|gross|gerg2008".
std::string method_names();

}  // namespace gasz::cli
