// The codes the main menu hands the main loop in menu_choice.
#pragma once

#include <cstdint>

#include "contrast/histogram_command.h"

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

// The histogram command is handed the menu's code as its mode.
static_assert(code_of(MenuChoice::HISTOGRAM) == static_cast<int16_t>(contrast::HistogramMode::HISTOGRAM_VIEW));
static_assert(code_of(MenuChoice::LINEAR_STRETCH) == static_cast<int16_t>(contrast::HistogramMode::LINEAR_STRETCH));
static_assert(code_of(MenuChoice::EQUALISATION) == static_cast<int16_t>(contrast::HistogramMode::EQUALISATION));
static_assert(code_of(MenuChoice::MANUAL_STRETCH) == static_cast<int16_t>(contrast::HistogramMode::MANUAL_STRETCH));

}  // namespace shell
