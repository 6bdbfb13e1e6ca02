// The two-entry submenu of "Modify image.": the subimage and the zoom.
#pragma once

namespace shell {

inline constexpr int CHOICE_SUBIMAGE = 20;
inline constexpr int CHOICE_ZOOM = 22;

// Leaves 20 ("Subimage."), 22 ("Zoom.") or, after Esc, 7 in choice.
void modify_image_submenu(int& choice);

}  // namespace shell
