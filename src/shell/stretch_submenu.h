// The three-entry submenu of "Modify LUT.".
#pragma once

namespace contrast {

// Leaves 17, 18 or 19 in choice, or 6 when left with Esc.
void stretch_menu(int& choice);

}  // namespace contrast
