// Every command's record of the shared items it uses, filled once from the
// program's state: the main loop hands each command its own record.
#pragma once

#include "colour/palette_editor.h"
#include "contrast/histogram_command.h"
#include "filters/filters_menu.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/multi_image_menu.h"
#include "shell/main_menu.h"
#include "utils/misc_command.h"
#include "view/cursor.h"
#include "view/display.h"
#include "view/marker_selection.h"
#include "view/zoom.h"

namespace shell {

// The commands' own state, kept from one call to the next.
struct CommandRecords {
    contrast::HistogramRecord histogram;
    multi::MultiImageRecord multi_image;
};

struct CommandItems {
    MainMenuItems main_menu;
    view::DisplayItems display;
    contrast::HistogramItems histogram;
    colour::PaletteEditorItems palette_editor;
    view::CursorItems cursor;
    filters::FiltersItems filters;
    multi::MultiImageItems multi_image;
    view::SelectionItems selection;
    view::ZoomItems zoom;
    utils::MiscItems misc;
};

// The items refer to state, store and records, which must outlive them.
CommandItems make_command_items(image::SharedState& state, image::ImageStore& store, CommandRecords& records);

}  // namespace shell
