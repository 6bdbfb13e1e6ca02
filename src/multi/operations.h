// The six operations as the multi-image command runs them, once the first image
// is loaded and the second file accepted.
#pragma once

#include "engines/line_combinations.h"
#include "multi/multi_image_menu.h"
#include "multi/multi_image_operation.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

// Where the command goes after an operation.
enum class AfterOperation { MENU, MAIN_LOOP };

// What an operation works on: the command's items, the second file accepted
// for it and the command's buffers and coefficients (those of its record).
struct OperationItems {
    MultiImageItems& shared;
    const SecondFile& second_file;
    image::LineBuffer& first_line;   // the command's line of the image in memory
    image::LineBuffer& second_line;  // and of the second file
    Coefficients& coefficients;
};

AfterOperation run_masking(pc::Dos& dos, OperationItems& items);
AfterOperation run_ratioing(pc::Dos& dos, OperationItems& items);
AfterOperation run_scattergram(pc::Dos& dos, OperationItems& items);
AfterOperation run_arithmetic(pc::Dos& dos, OperationItems& items);
AfterOperation run_toggle(pc::Dos& dos, OperationItems& items);
AfterOperation run_ndvi(pc::Dos& dos, OperationItems& items);

}  // namespace multi
