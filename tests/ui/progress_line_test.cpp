// The progress line as an adapter of the engines' progress: the percentage of
// each precision, and a line drawn only when its percentage changes.
#include "ui/progress_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/screen.h"
#include "ui_test_support.h"

namespace {

std::string progress_field(const test_support::TestPc& pc) {
    // Page 0, row 18, columns 17 to 52: the 36 cells that the line fills, padding included.
    return ui_test::cells(pc, 0, 18, 17, 36);
}

TEST(ProgressLine, ShowsTheLabelAndTheWholePercentageOfEachPrecision) {
    struct Case {
        ui::PercentPrecision precision;
        long long done;
        long long total;
        std::string field;
    };
    constexpr auto DOUBLE = ui::PercentPrecision::DOUBLE;
    constexpr auto SINGLE = ui::PercentPrecision::SINGLE;
    // The fraction is cut off, not rounded: 2 of 3 is 66.67 and shows 66, 255 of 256 is 99.6 and
    // shows 99. In single precision a finished job can fall just short, so 99 of 99 shows 99,
    // while 3 * (100 / 4) is an exact 75.
    const std::vector<Case> cases = {
        {DOUBLE, 0, 256, "lines:0                             "},
        {DOUBLE, 2, 3, "lines:66                            "},
        {DOUBLE, 255, 256, "lines:99                            "},
        {DOUBLE, 4, 4, "lines:100                           "},
        // The two precisions part: 69 * (100 / 115) is 60 in double, 59 in single.
        {DOUBLE, 69, 115, "lines:60                            "},
        {SINGLE, 69, 115, "lines:59                            "},
        {DOUBLE, 99, 99, "lines:100                           "},
        {SINGLE, 99, 99, "lines:99                            "},
        {SINGLE, 3, 4, "lines:75                            "},
    };
    for (const Case& c : cases) {
        test_support::TestPc pc;
        // A new line for each case, since the object remembers the percentage it drew last.
        ui::ProgressLine line("lines:", c.precision);
        line.show(c.done, c.total);
        EXPECT_EQ(progress_field(pc), c.field) << c.done << " of " << c.total;
        EXPECT_EQ(pc.attr(18, 17), 46);
        EXPECT_EQ(pc.machine.video.cursor_row(0), 18);
        // The cursor ends behind the padded field, at 17 + 36 = 53, and not behind the number.
        EXPECT_EQ(pc.machine.video.cursor_column(0), 53);
    }
}

TEST(ProgressLine, DrawsOnlyWhenThePercentageChanges) {
    test_support::TestPc pc;
    ui::ProgressLine line("percentage of image filtered :   ");
    line.show(0, 300);
    EXPECT_EQ(progress_field(pc), "percentage of image filtered :   0  ");
    // Marked over, so that a redraw would show.
    ui::put_text(ui::TextCursor::STAYS, "x", 18, 17, 1, 46);
    line.show(2, 300);
    EXPECT_EQ(progress_field(pc), "xercentage of image filtered :   0  ") << "0 % again is not drawn";
    // 2 of 300 is 0.67 and still counts as 0; 3 of 300 reaches 1, so the field is drawn anew from
    // its first character and the x goes.
    line.show(3, 300);
    EXPECT_EQ(progress_field(pc), "percentage of image filtered :   1  ");
}

TEST(ProgressLine, AJobOfNoLinesShowsNothing) {
    test_support::TestPc pc;
    // A total of 0 has no percentage, so the screen is compared with what it held before the call.
    const std::string before = progress_field(pc);
    ui::ProgressLine line("lines:");
    line.show(0, 0);
    EXPECT_EQ(progress_field(pc), before);
}

}  // namespace
