// The engines that rewrite the image in memory from itself and the second file,
// streamed one line at a time. Each opens the second file before it stores
// anything: when it cannot (INPUT_OPEN_FAILED), or a read fails half way
// (READ_FAILED), the image is untouched. The result counts the lines and pixels.
#pragma once

#include <span>

#include "engines/line_combinations.h"
#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

// What every engine works on. first and second are the two line buffers.
struct EngineLines {
    image::ImageStore& store;
    const SecondFile& second_file;
    const image::LoadSelection& selection;
    const image::Dimensions& dimensions;
    image::LineBuffer& first;
    image::LineBuffer& second;
};

// The pixels each line combines: those the first image's load took.
int engine_width(const EngineLines& lines);

// The second image where the mask (the image in memory) lies in low ... high, 0 elsewhere.
formats::FileResult mask_engine(pc::Dos& dos, EngineLines& lines, int low, int high);

// The scaled ratio image in memory / second file.
formats::FileResult ratio_engine(pc::Dos& dos, EngineLines& lines, const RatioScaling& scaling);

// 256 (image in memory - second) / (image in memory + second), with its progress line.
formats::FileResult ndvi_engine(pc::Dos& dos, EngineLines& lines);

// a * image in memory + b * second + c, with its progress line.
formats::FileResult arithmetic_engine(pc::Dos& dos, EngineLines& lines, const Coefficients& coefficients);

// "percentage of image processed:   " and the share of the selection's lines before line.
void show_line_progress(const image::LoadSelection& selection, int line);

}  // namespace multi
