// The dialogs of the file filters: the input file, the 3 x 3 coefficient
// editor, and the start of an engine with its outcome.
#pragma once

#include <cstdint>
#include <string_view>

#include "engines/line_filters.h"
#include "platform/dos.h"

namespace filters {

// Filters-menu items of the file filters.
inline constexpr int ITEM_3X3 = 3;
inline constexpr int ITEM_TEXTURE = 4;
inline constexpr int ITEM_MEDIAN = 5;

// The fixed output file of item 3, 4 or 5.
std::string_view output_name_of(int item);

// The input-file dialog and its checks; on success it runs the filter.
void choose_filter_input(pc::Dos& dos, int item);
// For item 3 the coefficient editor first; then the engine, and its message if it failed.
void run_filter(pc::Dos& dos, int item, std::string_view input_name, std::string_view output_name, int16_t lines,
                int16_t pixels);

// The coefficient editor: accepted is false when the user left with Esc.
void edit_kernel(Kernel& kernel, bool& accepted);
// A cell as the editor reads it: leading blanks skipped, an optional sign, the
// digits up to the first other character; no digits read as 0.
int16_t read_kernel_cell(std::string_view cell);

}  // namespace filters
