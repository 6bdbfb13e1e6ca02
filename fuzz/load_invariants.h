// What a load may and may not change, checked the same way by the fuzz targets
// and the failure sweep.
#pragma once

#include <string>

#include "image/image_store.h"
#include "image/load_dialog.h"
#include "image/shared_state.h"

namespace fuzz {

// The store and the owners a load is given, as LoadItems over them.
struct LoadTargets {
    image::SharedState state;
    image::ImageStore store;
    // The image session's load selection, which an image load sets.
    image::LoadSelection& selection = state.image.load_selection;
    image::LoadItems items();
};

// A copy of the store and the items, to compare after the load.
struct LoadSnapshot {
    image::SharedState state;
    image::Bank bank0{};
    image::Bank bank1{};
    image::LoadSelection selection;
};

// A start state that differs from the initial one in every item a load sets, so
// that a change shows: an image of 40 x 24 in the store, a LUT, a palette, flags.
void fill_distinct_state(LoadTargets& targets);
void take_snapshot(LoadTargets& targets, LoadSnapshot& snapshot);

// Empty when the store and the items are as in snapshot (has_file_header aside:
// every load clears it on entry); otherwise the first difference.
std::string differences_from(LoadTargets& targets, const LoadSnapshot& snapshot);

// Empty when dimensions, view, selection_box and the flags describe a loaded
// image of lines x pixels inside the store's limits.
std::string check_loaded_image(const image::SharedState& state, int lines, int pixels);

}  // namespace fuzz
