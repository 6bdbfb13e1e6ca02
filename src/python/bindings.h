// The parts of the extension module sparn._engines, each adding its functions.
#pragma once

#include <pybind11/pybind11.h>

namespace python_binding {

void add_filters(pybind11::module_& m);
void add_combinations(pybind11::module_& m);

}  // namespace python_binding
