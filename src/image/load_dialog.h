// The loading dialog of "Load image.", "Load LUT.", "Load palette." and of the
// multi-image command's first image.
#pragma once

#include <string_view>

#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "platform/dos.h"
#include "ui/dialog.h"

namespace image {

// What a load reads; MULTI_IMAGE is an image in the multi-image layout.
enum class LoadKind { IMAGE = 1, LUT = 2, PALETTE = 3, MULTI_IMAGE = -1 };

struct LoadRequest {
    LoadKind kind = LoadKind::IMAGE;
    std::string_view prompt;  // written as a 46-character field before the name
    int input_column = 33;
    std::string_view loading_title;  // the banner of the multi-image layout
    bool whole_image = false;        // set: load it all, it must fit the store; clear: the subimage form
    // Gives back what the subimage form covered; needed whenever the form is shown.
    ui::RestoreCovered restore_covered = nullptr;
};

// Everything a load may change: an image load sets the session (its load
// selection too), the placement, the selection box and the histogram key; a
// LUT or palette load its table.
struct LoadItems {
    ImageStore& store;
    ImageSession& image;
    DisplaySettings& display;
    HistogramCache& histogram_cache;
    Selection& selection;
};

inline constexpr int LOAD_FINISHED = 0;
inline constexpr int LOAD_TRY_AGAIN = 1;
inline constexpr int LOAD_FORM_ESCAPED = 2;

// answer: the last key given to a question, Esc for a cancelled name, 'Y' when none was asked.
void load_file(pc::Dos& dos, const LoadRequest& request, LoadItems& items, int& answer, int& status);

// The subimage form; status 0 accepted, 2 left with Esc. restore_covered gives
// the menu back under the form before a help page's return redraws it.
void choose_subimage(int line_count, int usable_pixels, const ui::RestoreCovered& restore_covered,
                     LoadSelection& selection, int& status);

// Where a newly loaded image of these dimensions stands, the default box inside
// it, and a histogram to be counted afresh.
void set_view_after_load(ViewRecord& view, const Dimensions& dimensions, SelectionBox& selection_box,
                         HistogramCache& histogram_cache);

}  // namespace image
