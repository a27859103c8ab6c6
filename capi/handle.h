// struct gasz_method: what a C handle holds, for the files of the C interface.
#pragma once

#include <memory>

#include "gasz/common.h"
#include "gasz/model.h"

struct gasz_method {
  gasz::model::Method method = gasz::model::Method::detailed;
  gasz::model::GasDescription desc;
  gasz::model::Options options;
  std::unique_ptr<gasz::model::Gas> gas;  // none before a set-up, or after a failed one
  // The messages of the last call: a refused set-up's reason, a note, UNITS' own.
  gasz::console::MessageLog log;
};
