/*
 * Writes the progress field and keeps the last percentage shown, so repeated calls with the same
 * result skip the drawing.
 */
#include "ui/progress_line.h"

#include "ui/screen.h"

namespace ui {

void show_progress(std::string_view text) {
    constexpr AttrWord PROGRESS_ATTR = 46;
    put_text(TextCursor::AFTER_TEXT, text, PROGRESS_ROW, PROGRESS_COLUMN, PROGRESS_LENGTH, PROGRESS_ATTR);
}

void ProgressLine::show(long long done, long long total) {
    // An empty job draws nothing, which also keeps the division below from a zero total.
    if (total <= 0) return;
    const int percentage = precision_ == PercentPrecision::SINGLE
                               ? static_cast<int>(static_cast<float>(done) * (100.0f / static_cast<float>(total)))
                               : static_cast<int>(static_cast<double>(done) * (100.0 / static_cast<double>(total)));
    // The same text again changes nothing on the screen.
    if (percentage == shown_) return;
    // Starts at -1, so a first result of 0 is still drawn.
    shown_ = percentage;
    show_progress(label_ + std::to_string(percentage));
}

}  // namespace ui
