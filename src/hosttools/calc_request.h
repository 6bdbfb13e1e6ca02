// What sparn-calc is asked to do: one of the workbench's two-image operations
// on two image files of the same size, the result a new image file.
#pragma once

#include <cstdint>
#include <string>

#include "multi/line_combinations.h"

namespace hosttools {

enum class CalcOperation { MASK, NDVI, RATIO, ARITH };

struct CalcRequest {
    CalcOperation operation = CalcOperation::NDVI;
    std::string first;
    std::string second;
    std::string out;
    uint8_t low = 0;  // masking: the values of the first image that keep the second
    uint8_t high = 255;
    multi::RatioScaling scaling{};
    // The workbench's form opens with 1, 2 and 3.
    multi::Coefficients coefficients{};
};

}  // namespace hosttools
