/*
 * Looks up the installed machine through pc::machine() on each call.
 */
#include "ui/current_pc.h"

namespace ui {

pc::Machine& current_pc() {
    return pc::machine();
}

}  // namespace ui
