// The console bell, for refused keys.
#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

void bell() {
    current_pc().ring_bell();
}

}  // namespace ui
