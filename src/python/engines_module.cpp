// sparn._engines: the workbench's line engines over 2-D uint8 buffers. The
// package sparn around it (sparn/__init__.py) gives every function its
// documented signature, its no-data masks and its docstring.
#include <pybind11/pybind11.h>

#include "python/bindings.h"

PYBIND11_MODULE(_engines, m) {
    m.doc() = "The line engines of sparn over 2-D uint8 buffers; use the package sparn, which documents them.";
    python_binding::add_filters(m);
    python_binding::add_combinations(m);
}
