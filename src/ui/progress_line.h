// The one progress line of the file engines and the processing commands, and
// the line as an adapter of the engines' progress callback.
#pragma once

#include <string>
#include <string_view>

#include "progress/progress.h"
#include "ui/popup_box.h"

namespace ui {

inline constexpr int PROGRESS_ROW = 18;
inline constexpr int PROGRESS_COLUMN = POPUP_TEXT_COLUMN;
inline constexpr int PROGRESS_LENGTH = 36;

// text as a 36-character field at row 18, column 17 of page 0, attribute 46,
// blank-filled or cut, with the cursor behind it.
void show_progress(std::string_view text);

// How a command works out its percentage: done * (100 / total), cut to a
// whole number. The file engines take it in double precision, the multi-image
// engines in single, and the two differ now and then (69 lines of 115 are 60 %
// in double, 59 % in single), so each keeps its own.
enum class PercentPrecision { DOUBLE, SINGLE };

// The progress line as the engines' progress: the label followed by the
// percentage done, drawn only when the percentage changes.
class ProgressLine final : public progress::Progress {
public:
    explicit ProgressLine(std::string_view label, PercentPrecision precision = PercentPrecision::DOUBLE)
        : label_(label), precision_(precision) {}

    // done of total lines.
    void show(long long done, long long total) override;
    // The line stays as it is until the screen is redrawn.
    void finish() override {}
    void succeeded() override {}

private:
    std::string label_;
    PercentPrecision precision_;
    int shown_ = -1;
};

}  // namespace ui
