// SetupGas, read_setup: the gas of a setup file saved by the menu program, for the front ends.
#pragma once

#include <optional>
#include <string>

#include "gasz/model.h"

namespace gasz::setupfile {

struct SetupGas {
  model::Method method = model::Method::detailed;
  model::GasDescription gas;
};

// The gas of the setup file `text`, or none with the reason in `why`.
std::optional<SetupGas> read_setup(const std::string& text, std::string& why);

}  // namespace gasz::setupfile
