// sparn-calc's run: the first image taken whole, as the workbench's multi-image
// command loads it, the second checked to be the same size, the workbench's
// per-line combination over every line, and the result written as the
// workbench's "Save image." writes it: the first image's header text, no filler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosttools/commandline/calc_request.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/files/dat_image.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// The operation on one line of each image, the result in out (all of one
// length): ratioing scales the numerator, the first; the other operations
// change the second image's line, as the workbench's engines do.
void combine_line(const CalcRequest& request, std::span<const uint8_t> first, std::span<const uint8_t> second,
                  std::span<uint8_t> out);

// The same with each line's validity (nonzero valid): the result's validity
// in valid_out, 255 where both inputs are valid; its bytes are those of
// combine_line, which mean nothing at its no-data pixels.
void combine_line_valid(const CalcRequest& request, std::span<const uint8_t> first, std::span<const uint8_t> second,
                        std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                        std::span<uint8_t> out, std::span<uint8_t> valid_out);

// first is the result on return: ratioing writes over the numerator, the
// other operations write over the second image, as the workbench's engines do,
// and the result keeps the first image's header text.
void combine_images(const CalcRequest& request, DatImage& first, const DatImage& second, Progress& progress);

// A failure's message names the file and the reason. The output is written
// beside OUT and renamed over it only when complete.
HostResult run_image_calc(const CalcRequest& request, Progress& progress, std::vector<std::string>& notes);

}  // namespace hosttools
