// The records of the commands that take a few items rather than whole owners,
// filled from the program's state by member name.
#pragma once

#include "colour/palette_editor.h"
#include "contrast/histogram_command.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "view/cursor.h"
#include "view/display.h"
#include "view/marker_selection.h"
#include "view/zoom.h"

namespace shell {

// The records refer to program, which must outlive them.
MainMenuItems main_menu_items(ProgramState& program);
view::DisplayItems display_items(ProgramState& program);
// The histogram command's mode is the main menu's choice.
contrast::HistogramItems histogram_items(ProgramState& program);
colour::PaletteEditorItems palette_editor_items(ProgramState& program);
view::CursorItems cursor_items(ProgramState& program);
view::SelectionItems selection_items(ProgramState& program);
view::ZoomItems zoom_items(ProgramState& program);

}  // namespace shell
