// struct gasz_method: what a C handle holds, for the files of the C interface; guarded,
// the one way a C call turns an exception into its code.
#pragma once

#include <memory>
#include <new>

#include "gasz/common.h"
#include "gasz/gasz.h"
#include "gasz/model.h"

struct gasz_method {
  gasz::model::Method method = gasz::model::Method::detailed;
  gasz::model::GasDescription desc;
  gasz::model::Options options;
  std::unique_ptr<gasz::model::Gas> gas;  // none before a set-up, or after a failed one
  // The messages of the last call: a refused set-up's reason, a note, UNITS' own.
  gasz::console::MessageLog log;
};

namespace gasz::capi {

// f's code, or the code of what it threw: no exception crosses into C.
template <class F>
int guarded(F&& f) noexcept {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return GASZ_ERR_MEMORY;
  } catch (...) {
    return GASZ_ERR_INTERNAL;
  }
}

}  // namespace gasz::capi
