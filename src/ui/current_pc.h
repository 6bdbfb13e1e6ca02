// The PC the screen primitives draw on and read their keys from. The toolkit
// keeps one current PC, as an immediate-mode toolkit keeps one context: the
// one the launcher installed for the run (a test installs its own). Only the
// primitives of ui/ use it; every command is handed the services it uses.
#pragma once

#include "platform/machine.h"

namespace ui {

pc::Machine& current_pc();

}  // namespace ui
