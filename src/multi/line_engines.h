// The engines that rewrite the image in memory from itself and the second file,
// streamed one line at a time. Each opens the second file before it stores
// anything: when it cannot, error tells so and the image is untouched.
#pragma once

#include <span>

#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/line_combinations.h"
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
void mask_engine(EngineLines& lines, int low, int high, pc::DosError& error);

// The scaled ratio image in memory / second file.
void ratio_engine(EngineLines& lines, const RatioScaling& scaling, int& lines_out, int& pixels_out,
                  pc::DosError& error);

// 256 (image in memory - second) / (image in memory + second), with its progress line.
void ndvi_engine(EngineLines& lines, int& lines_out, int& pixels_out, pc::DosError& error);

// a * image in memory + b * second + c, with its progress line.
void arithmetic_engine(EngineLines& lines, const Coefficients& coefficients, int& lines_out, int& pixels_out,
                       pc::DosError& error);

// "percentage of image processed:   " and the share of the selection's lines before line.
void show_line_progress(const image::LoadSelection& selection, int line);

}  // namespace multi
