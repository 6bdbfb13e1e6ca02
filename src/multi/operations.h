// The six operations as the multi-image command runs them, once the first image
// is loaded and the second file accepted.
#pragma once

#include "engines/line_combinations.h"
#include "multi/line_engines.h"
#include "multi/multi_image_menu.h"
#include "multi/multi_image_operation.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

// Where the command goes after an operation.
enum class AfterOperation { MENU, MAIN_LOOP };

// Each operation works on the command's items: the owners, the second file
// accepted for it and the command's buffers and coefficients in its record.
// The engines' lines: the first image as its load took it, the second file
// through the record's second line, first the line the first image passes through.
EngineLines engine_lines(const MultiImageItems& items, image::LineBuffer& first);

AfterOperation run_masking(pc::Dos& dos, const MultiImageItems& items);
AfterOperation run_ratioing(pc::Dos& dos, const MultiImageItems& items);
AfterOperation run_scattergram(pc::Dos& dos, const MultiImageItems& items);
AfterOperation run_arithmetic(pc::Dos& dos, const MultiImageItems& items);
AfterOperation run_toggle(pc::Dos& dos, const MultiImageItems& items);
AfterOperation run_ndvi(pc::Dos& dos, const MultiImageItems& items);

}  // namespace multi
