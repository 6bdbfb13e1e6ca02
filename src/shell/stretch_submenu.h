// The three-entry submenu of "Modify LUT.".
#pragma once

namespace shell {

// Leaves 17, 18 or 19 in choice, or 6 when left with Esc.
// Returns the code the submenu leaves: a stretch command, or the item itself after Esc.
[[nodiscard]] int stretch_submenu();

}  // namespace shell
