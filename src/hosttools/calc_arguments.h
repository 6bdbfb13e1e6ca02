// The command line of sparn-calc.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/calc_request.h"

namespace hosttools {

// Fixes the wording of the calculator's command line and declares the parser that turns its words
// into a CalcRequest. The parser answers through its return value, the help flag and the error
// text, so a caller looks at them in that order before it uses the request. Both texts are written
// by hand, so a changed option has to be changed here as well. CALC_HELP starts with a line break
// and does not repeat the usage, so it can be printed straight after CALC_USAGE. As an example of
// the ndvi formula, FIRST 150 and SECOND 50 give 256 x 100 / 200 = 128.
inline constexpr const char* CALC_USAGE =
    "usage: sparn-calc mask FIRST SECOND OUT --range LOW HIGH\n"
    "       sparn-calc ndvi FIRST SECOND OUT\n"
    "       sparn-calc ratio FIRST SECOND OUT --gain G --offset C\n"
    "       sparn-calc arith FIRST SECOND OUT [--coefficients A B C]\n"
    "  scenes: FIRST SECOND [--bands A,B], or one SCENE --bands A,B; [--threads N] [--scale MIN MAX | --percent LO "
    "HI]\n"
    "       sparn-calc --help | --version\n";

// The usage and a line on every operation and option, for --help.
inline constexpr const char* CALC_HELP =
    "\nFIRST and SECOND are image files of the same size; OUT is a new image file with\n"
    "FIRST's georeferencing in OUT's sidecar (.GEO) and a header text that says what was done.\n"
    "Rasters of other formats are scenes: read by GDAL, written with FIRST's georeferencing\n"
    "and no-data in the format of OUT's extension.\n"
    "\n"
    "  mask    SECOND where FIRST lies in LOW-HIGH, 0 elsewhere\n"
    "  ndvi    256 (FIRST - SECOND) / (FIRST + SECOND), FIRST near-infrared, SECOND red;\n"
    "          negative as 0, both 0 as 255\n"
    "  ratio   FIRST / SECOND x G + C, clipped to 0-255; a zero SECOND gives 255\n"
    "  arith   A x FIRST + B x SECOND + C, clipped to 0-255\n"
    "\n"
    "  --range LOW HIGH        mask: the values of FIRST that keep SECOND (0-255)\n"
    "  --gain G --offset C     ratio: the scaling (the workbench's starting box gives\n"
    "                          --gain 240.28923 --offset -116.139793)\n"
    "  --coefficients A B C    arith: the coefficients (default 1 2 3)\n"
    "  --bands A,B             scenes: the bands of FIRST and SECOND, or two bands of one SCENE\n"
    "  --threads N             scenes: compute on N threads (default one per core)\n"
    "  --scale MIN MAX         scenes: bands other than 8-bit scaled from MIN to MAX onto 0-255\n"
    "                          (1-255 when they have no-data or NaN, which become 0)\n"
    "  --percent LO HI         scenes: ... between their LO % and HI % points (integer bands)\n";

// False with a one-line error for a command line it does not take; help is
// set (and true returned) for --help.
bool parse_calc_arguments(std::span<const std::string_view> args, CalcRequest& request, bool& help, std::string& error);

}  // namespace hosttools
