// The two-entry submenu of "Modify image.": the subimage and the zoom.
#pragma once

namespace shell {

// Leaves 20 ("Subimage."), 22 ("Zoom.") or, after Esc, 7 in choice.
void modify_image_submenu(int& choice);

}  // namespace shell
