// The multi-image command's screen: its menu and the dialog window below it.
#pragma once

#include <string_view>

#include "multi/multi_image_operation.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace multi {

inline constexpr ui::AttrWord DIALOG_ATTR = 46;
inline constexpr int DIALOG_TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
inline constexpr int DIALOG_FIELD = 46;
inline constexpr int PROMPT_ROW_1 = 18;
inline constexpr int PROMPT_ROW_2 = 19;

// The menu screen in text mode on page 0, current highlighted.
void draw_menu_screen(int current);
// Up and Down move the highlight round the six items.
void move_menu_highlight(int key, int& current);
// Cleared and framed with the pop-up frame.
void open_dialog_window();
// Back to attribute 27, as the menu has it.
void close_dialog_window();
// Two 46-character lines at rows 18 and 19.
void write_prompt(std::string_view line_1, std::string_view line_2);

// An operation could not open the second image file: the error in the dialog
// window over the menu, then any key. The image in memory is as it was.
void report_open_error(MultiImageOperation current);

}  // namespace multi
