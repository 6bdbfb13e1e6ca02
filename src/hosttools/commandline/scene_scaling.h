// What the scene engines are told about bands that are not 8-bit: the
// scaling options of sparn-convert import.
#pragma once

#include "hosttools/commandline/convert_requests.h"

namespace hosttools {

// How a band that is not 8-bit comes to 0-255. DEFAULT refuses such bands.
struct SceneScaling {
    Scaling scaling = Scaling::DEFAULT;
    double low = 0;  // values for VALUES, percentages for PERCENTILES
    double high = 0;
    // Two bands combined take one scaling for both, which --percent is not:
    // the refusal of a band that is not 8-bit then offers --scale alone.
    bool for_two_bands = false;
};

}  // namespace hosttools
