// What the dialog window shows for each operation: the loading title, the
// prompts and where the names are typed.
#pragma once

#include <array>
#include <string_view>

#include "multi/multi_image_operation.h"

namespace multi {

struct OperationTexts {
    std::string_view loading_title;  // centred in its field by leading blanks
    std::string_view first_prompt_1;
    std::string_view first_prompt_2;  // also the label in front of the name
    int first_input_column = 0;
    std::string_view second_prompt_1;
    std::string_view second_prompt_2;
    int second_input_column = 0;
};

inline constexpr std::array<OperationTexts, OPERATION_COUNT> OPERATION_TEXTS{{
    {"      M A S K   F I L E   L O A D I N G", "Enter the filename of the file defining the", "mask:", 23,
     "Enter the filename of the file to be masked:", "", 17},
    {"      N U M E R A T O R   L O A D I N G", "Enter the filename of the file that is to be", "the numerator:", 32,
     "Enter the filename of the file that is to be", "the denominator:", 34},
    {"          X - A X I S   L O A D I N G", "Enter the filename of the file that is to be", "the X-axis:", 29,
     "Enter the filename of the file that is to be", "the Y-axis:", 29},
    {"         S U M M A N D   L O A D I N G", "Enter the filename of the file that is to be", "summand A:", 27,
     "Enter the filename of the file that is to be", "summand B:", 27},
    {"         T O G G L E     L O A D I N G", "Enter the filename of the file that is the", "first page toggle:", 36,
     "Enter the filename of the file that is the", "second page toggle:", 37},
    {"         F I L E 1      L O A D I N G", "NDVI=256*(file1-file2)/(file1+file2):", "Enter file1:", 30,
     "NDVI=256*(file1-file2)/(file1+file2):", "Enter file2:", 30},
}};

constexpr const OperationTexts& texts_of(MultiImageOperation operation) {
    return OPERATION_TEXTS[static_cast<size_t>(static_cast<int>(operation) - 1)];
}

}  // namespace multi
