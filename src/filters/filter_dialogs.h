// The dialogs of the file filters: the input file, the 3 x 3 coefficient
// editor, and the start of an engine with its outcome.
#pragma once

#include <cstdint>
#include <string_view>

#include "engines/line_filters.h"
#include "platform/dos.h"

namespace filters {

// The file filters, with their items' numbers in the Filters menu.
enum class FileFilter { KERNEL_3X3 = 3, TEXTURE = 4, MEDIAN = 5 };
inline constexpr FileFilter ITEM_3X3 = FileFilter::KERNEL_3X3;
inline constexpr FileFilter ITEM_TEXTURE = FileFilter::TEXTURE;
inline constexpr FileFilter ITEM_MEDIAN = FileFilter::MEDIAN;

// The fixed output file of each filter.
std::string_view output_name_of(FileFilter filter);

// The input-file dialog and its checks; on success it runs the filter.
void choose_filter_input(pc::Dos& dos, FileFilter filter);
// For the 3 x 3 filter the coefficient editor first; then the engine, and its message if it failed.
void run_filter(pc::Dos& dos, FileFilter filter, std::string_view input_name, std::string_view output_name,
                int16_t lines, int16_t pixels);

// The coefficient editor: false when the user left with Esc (kernel is then as it was).
[[nodiscard]] bool edit_kernel(Kernel& kernel);
// A cell as the editor reads it: leading blanks skipped, an optional sign, the
// digits up to the first other character; no digits read as 0.
int16_t read_kernel_cell(std::string_view cell);

}  // namespace filters
