/*
 * Runs the subimage form of the load dialog on a test PC: scripted keys are queued first, then
 * choose_subimage reads them and either returns or asks for a key that is not there. A table of
 * cases checks which selections Enter accepts and the six numbers handed back; two further tests
 * look at the screen after a refused entry and after Esc. The keys must be queued before the form
 * starts, because nothing is typed while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image_test_files.h"
#include "image/load_dialog.h"
#include "shell/menu_items.h"

namespace {

using image_test::cells;

using test_support::RETURNED;
constexpr int WAITING = 3;  // the form asked for a key after the script's last one

struct FormCase {
    // Becomes the end of the test's name, so gtest takes only letters, digits and underscores
    // here, and no two cases may share one.
    const char* name;
    int lines;
    int pixels;
    std::vector<std::string> keys;
    int end;
    // Compared only when end is RETURNED, so the refused cases leave it empty.
    image::LoadSelection expected;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

void queue(test_support::TestPc& pc, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // A string of one character is typed as that character, so " " is a blank; a longer one,
        // such as "Tab", names a key.
        if (key.size() == 1) {
            pc.type(key);
        } else {
            pc.press(key);
        }
    }
}

class SubimageForm : public ::testing::TestWithParam<FormCase> {
protected:
    test_support::TestPc pc;
};

// 1000 pixels are refused at sample 1 but accepted at sample 2, which leaves 500; 600 lines pass
// at sample 3, which leaves 200. Five Tabs lead from the first line to the pixel sample, and a
// sixth comes back to the first line.
TEST_P(SubimageForm, AcceptsOnlyASelectionThatFits) {
    const FormCase& c = GetParam();
    queue(pc, c.keys);
    image::LoadSelection selection;
    int status = -1;
    const int end = test_support::run_until_end(
        [&] { image::choose_subimage(c.lines, c.pixels, shell::restore_menu_rows, selection, status); });
    ASSERT_EQ(end, c.end);
    // A form still waiting was cut off before it returned, so selection and status hold no answer
    // to compare.
    if (end != RETURNED) return;
    EXPECT_EQ(status, 0);
    const image::LoadSelection& e = c.expected;
    EXPECT_EQ(selection.first_line, e.first_line);
    EXPECT_EQ(selection.last_line, e.last_line);
    EXPECT_EQ(selection.line_sample, e.line_sample);
    EXPECT_EQ(selection.first_pixel, e.first_pixel);
    EXPECT_EQ(selection.last_pixel, e.last_pixel);
    EXPECT_EQ(selection.pixel_sample, e.pixel_sample);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubimageForm,
    ::testing::Values(
        FormCase{"whole_image_at_once", 200, 500, {"Enter"}, RETURNED, {1, 200, 1, 1, 500, 1}},
        FormCase{"thousand_pixels_are_too_many", 200, 1000, {"Enter"}, WAITING, {}},
        FormCase{"every_second_of_a_thousand",
                 200,
                 1000,
                 {"Tab", "Tab", "Tab", "Tab", "Tab", "2", "Enter"},
                 RETURNED,
                 {1, 200, 1, 1, 1000, 2}},
        FormCase{
            "six_hundred_lines_by_three", 600, 100, {"Tab", "Tab", "3", "Enter"}, RETURNED, {1, 600, 3, 1, 100, 1}},
        FormCase{"six_hundred_lines_at_once", 600, 100, {"Enter"}, WAITING, {}},
        FormCase{"tab_wraps_to_the_first_field",
                 200,
                 100,
                 {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "5", "Enter"},
                 RETURNED,
                 {5, 200, 1, 1, 100, 1}},
        FormCase{"leading_blank_is_skipped", 200, 100, {" ", "5", "Enter"}, RETURNED, {5, 200, 1, 1, 100, 1}},
        FormCase{"first_line_after_last", 200, 100, {"3", "0", "0", "Enter"}, WAITING, {}},
        FormCase{"last_line_beyond_the_image", 200, 100, {"Tab", "2", "0", "1", "Enter"}, WAITING, {}},
        FormCase{"zero_sample", 200, 100, {"Tab", "Tab", "0", "Enter"}, WAITING, {}},
        FormCase{"blank_cell_reads_zero", 200, 100, {" ", "Enter"}, WAITING, {}},
        FormCase{"fifth_digit_overwrites_the_first", 200, 100, {"Tab", "1", "0", "0", "0", "5", "Enter"}, WAITING, {}},
        FormCase{"other_keys_only_ring", 200, 100, {"x", "Left", "Enter"}, RETURNED, {1, 200, 1, 1, 100, 1}},
        FormCase{"help_and_back", 200, 100, {"h", "Enter"}, RETURNED, {1, 200, 1, 1, 100, 1}}),
    [](const ::testing::TestParamInfo<FormCase>& param_info) { return std::string(param_info.param.name); });

TEST(SubimageFormScreen, ShowsTheCellsAndRedrawsThemAsRead) {
    test_support::TestPc pc;
    pc.press("Tab");
    pc.type("12345");  // the last line cell wraps round: 5234
    pc.press("Enter");
    image::LoadSelection selection;
    int status = -1;
    // Enter refuses 5234 as the last of 200 lines, so the form stays on the screen for the checks
    // below.
    ASSERT_EQ(test_support::run_until_end(
                  [&] { image::choose_subimage(200, 1000, shell::restore_menu_rows, selection, status); }),
              WAITING);
    EXPECT_EQ(cells(pc, 5, 15, 3), "\xD5\xCD\xCD");
    EXPECT_EQ(cells(pc, 6, 17, 14), "First line   :");
    EXPECT_EQ(cells(pc, 11, 17, 14), "Pixel sample :");
    // The length is given because the cell holds a zero byte after the digit, which would end a
    // plain C string.
    EXPECT_EQ(cells(pc, 6, 31, 4), std::string("1\0  ", 4));
    EXPECT_EQ(cells(pc, 7, 31, 4), "5234");
    EXPECT_EQ(cells(pc, 10, 31, 4), "1000");
    EXPECT_EQ(pc.attr(7, 31, 0), 0x2E);
    // The cursor stays where typing left it: field 2, position 2.
    EXPECT_EQ(pc.machine.video.cursor_row(0), 7);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 32);
}

TEST(SubimageFormScreen, EscClearsTheFormAndGivesBackTheMenu) {
    test_support::TestPc pc;
    pc.press("Esc");
    image::LoadSelection selection;
    int status = -1;
    ASSERT_EQ(test_support::run_until_end(
                  [&] { image::choose_subimage(10, 10, shell::restore_menu_rows, selection, status); }),
              RETURNED);
    EXPECT_EQ(status, image::LOAD_FORM_ESCAPED);
    // The 49 cells from column 15 are 13 + 14 + 11 + 11, which puts "Load" at column 17 and "Save"
    // at column 42, where the attributes are read.
    EXPECT_EQ(cells(pc, 6, 15, 49), "  Load image." + std::string(14, ' ') + "Save image." + std::string(11, ' '));
    EXPECT_EQ(pc.attr(6, 17, 0), 0x1C);
    EXPECT_EQ(pc.attr(6, 42, 0), 0x1F);
    EXPECT_EQ(cells(pc, 12, 42, 7), "Cursor.");
    // Row 11 held the form's pixel sample, so blanks here show that the form is gone.
    EXPECT_EQ(cells(pc, 11, 15, 49), std::string(49, ' '));
    EXPECT_EQ(pc.attr(11, 20, 0), 0x1F);
}

}  // namespace
