// The codes the main menu hands the main loop in menu_choice.
#pragma once

#include <cstdint>

namespace shell {

enum class MenuChoice : int16_t {
    END = 0,
    DISPLAY_IMAGE = 4,
    HISTOGRAM = 5,
    MODIFY_PALETTE = 8,
    CURSOR = 12,
    FILTERS = 13,
    MULTI_IMAGE = 14,
    TRANSECT = 15,
    MISCELLANEOUS = 16,
    LINEAR_STRETCH = 17,
    EQUALISATION = 18,
    MANUAL_STRETCH = 19,
    SUBIMAGE = 20,
    ZOOM = 22,
};

constexpr int16_t code_of(MenuChoice choice) {
    return static_cast<int16_t>(choice);
}

}  // namespace shell
