// The pop-up boxes of the main menu and the two questions asked in them when an
// item needs an image first.
#pragma once

#include "ui/dialog.h"

namespace shell {

// The box of items 1-9 (rows under the item, columns 15-63).
ui::BoxRecord popup_box(int item);
// Clears and frames the item's pop-up box.
void open_popup_box(int item);
// Blanks the area of the item's pop-up box in the normal text attribute.
void clear_popup_area(int item);
// The menu's bottom border at row 22, which box 8 covers.
void redraw_bottom_border();

// "No image loaded" and the load question in box item; true for yes.
[[nodiscard]] bool ask_load_question(int item);
// "No image displayed" and the view question in box item.
[[nodiscard]] bool ask_view_question(int item);

}  // namespace shell
