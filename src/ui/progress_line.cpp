#include "ui/progress_line.h"

#include "ui/screen.h"

namespace ui {

void show_progress(std::string_view text) {
    constexpr AttrWord PROGRESS_ATTR = 46;
    put_text(TextCursor::AFTER_TEXT, text, PROGRESS_ROW, PROGRESS_COLUMN, PROGRESS_LENGTH, PROGRESS_ATTR);
}

}  // namespace ui
