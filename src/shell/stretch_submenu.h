// The three-entry submenu of "Modify LUT.".
#pragma once

namespace shell {

// Leaves 17, 18 or 19 in choice, or 6 when left with Esc.
void stretch_submenu(int& choice);

}  // namespace shell
