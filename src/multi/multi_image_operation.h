// The six operations of the multi-image menu, by their item numbers.
#pragma once

#include <cstdint>

namespace multi {

enum class MultiImageOperation : int16_t {
    RADIOMETRIC_MASKING = 1,
    BAND_RATIOING = 2,
    SCATTERGRAM = 3,
    IMAGE_ARITHMETIC = 4,
    PAGE_TOGGLE = 5,
    NDVI = 6,
};

inline constexpr int OPERATION_COUNT = 6;

}  // namespace multi
