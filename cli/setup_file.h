// A setup file saved by the menu program, read through the program's own code.
#pragma once

#include <optional>
#include <string>

#include "gasz/model.h"

namespace gasz::cli {

struct SetupGas {
  model::Method method = model::Method::detailed;
  model::GasDescription gas;
};

// The gas of the setup file `text`, or none with the reason in `why`.
std::optional<SetupGas> read_setup(const std::string& text, std::string& why);

}  // namespace gasz::cli
