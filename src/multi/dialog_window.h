// The multi-image command's screen: its menu and the dialog window below it.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "multi/multi_image_operation.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace multi {

inline constexpr ui::AttrWord DIALOG_ATTR = 46;
inline constexpr int DIALOG_TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
inline constexpr int DIALOG_FIELD = 46;
inline constexpr int PROMPT_ROW_1 = 18;
inline constexpr int PROMPT_ROW_2 = 19;

// The menu's rows, each running its operation through run (none when run is empty).
using RunOperation = std::function<ui::AfterItem(MultiImageOperation operation)>;
using MenuRows = std::array<ui::MenuRow, OPERATION_COUNT>;
MenuRows menu_rows(const RunOperation& run);
ui::FullScreenMenu menu_of(const MenuRows& rows);

// The menu screen in text mode on page 0, current highlighted.
void draw_menu_screen(int current);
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
