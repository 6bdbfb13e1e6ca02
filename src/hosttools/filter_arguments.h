// The command line of sparn-filter.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/filter_request.h"

namespace hosttools {

inline constexpr const char* FILTER_USAGE =
    "usage: sparn-filter 3x3|median|texture|smooth|gradient IN OUT [--kernel \"c1 ... c9\"] [--band N]\n"
    "                    [--threads N] [--scale MIN MAX | --percent LO HI]\n";

// The usage and a line on every filter and option, for --help.
inline constexpr const char* FILTER_HELP =
    "\nIN is an image file; OUT is a new one of the same size, with IN's georeferencing in\n"
    "OUT's sidecar (.GEO) and a header text that says what was done. A raster of another\n"
    "format is a scene: read by GDAL, written with its georeferencing and no-data in the\n"
    "format of OUT's extension.\n"
    "\n"
    "  3x3     the 3 x 3 kernel, divided by the sum of its coefficients (1, offset 128,\n"
    "          when they sum to 0)\n"
    "  median  the median of every 3 x 3 neighbourhood\n"
    "  texture the variance of every 3 x 3 neighbourhood, clipped to 0-255\n"
    "  smooth  the mean of every 3 x 3 neighbourhood (the Filters menu's \"Smooth.\")\n"
    "  gradient the Roberts cross of every 2 x 2 neighbourhood, modulo 256 (\"Gradients.\")\n"
    "\n"
    "  --kernel \"c1 ... c9\"   3x3: nine whole numbers in one argument, by rows (default 1 ... 9)\n"
    "  --band N               scenes: the band to filter (default 1)\n"
    "  --threads N            scenes: compute on N threads (default one per core)\n"
    "  --scale MIN MAX        scenes: a band other than 8-bit scaled from MIN to MAX onto 0-255\n"
    "                         (1-255 when it has no-data or NaN, which become 0)\n"
    "  --percent LO HI        scenes: ... between its LO % and HI % points (integer bands)\n";

// False with a one-line error for a command line it does not take; help is
// set (and true returned) for --help.
bool parse_filter_arguments(std::span<const std::string_view> args, FilterRequest& request, bool& help,
                            std::string& error);

}  // namespace hosttools
