// The two-entry submenu of "Modify image.": the subimage and the zoom.
#pragma once

namespace shell {

// Leaves 20 ("Subimage."), 22 ("Zoom.") or, after Esc, 7 in choice.
// Returns the code the submenu leaves: subimage or zoom, or the item itself after Esc.
[[nodiscard]] int modify_image_submenu();

}  // namespace shell
