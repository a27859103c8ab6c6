// bind_phase: the phase routines' functions of the module _gasz.
#pragma once

#include <pybind11/pybind11.h>

namespace gasz::python {

void bind_phase(pybind11::module_& m);

}  // namespace gasz::python
