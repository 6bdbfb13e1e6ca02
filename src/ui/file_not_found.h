// The question every name dialog asks when no file has the name typed.
#pragma once

#include <string_view>

#include "ui/dialog.h"

namespace ui {

inline constexpr std::string_view FILE_NOT_FOUND_QUESTION = "File not found - try again [y/n] ?";

// Asks it where place says (place's own text is not used). yes: the user gives
// another name.
[[nodiscard]] YesNoAnswer ask_file_not_found(YesNoQuestion place);

}  // namespace ui
