// The console bell, for refused keys.
#include "platform/machine.h"
#include "ui/screen.h"

namespace ui {

void bell() {
    pc::machine().ring_bell();
}

}  // namespace ui
