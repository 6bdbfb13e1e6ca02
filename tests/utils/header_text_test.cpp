/*
 * Checks the header text editor, the viewer and the menu that leads to both, by the stored bytes
 * and by what stands on the screen. The editor changes the fixture's text in place, so a test
 * compares it with a whole expected text from text_of. Tests that expect status 3 stop the code
 * while it waits for a key and look at the screen at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "utils/header_text_command.h"
#include "utils_test_support.h"

namespace {

using test_support::RETURNED;

// Lays start over a text filled with rest. std::copy checks no bounds, so start may have at most
// the 503 characters of a header text; "Hi\x1a" leaves 500 bytes of filler.
image::HeaderText text_of(std::string_view start, char rest) {
    image::HeaderText text{};
    text.fill(static_cast<uint8_t>(rest));
    std::copy(start.begin(), start.end(), text.begin());
    return text;
}

class HeaderText : public ::testing::Test {
protected:
    HeaderText() {
        ui::set_video_mode(ui::MODE_TEXT);
        ui::move_text_cursor(0, 0);
    }
    int edit(const std::vector<std::string>& keys) {
        utils_test::press_keys(pc, keys);
        return test_support::run_until_end([&] { utils::edit_header_text(text); });
    }
    std::string row(int r) const { return pc.row_text(r, 0); }

    test_support::TestPc pc;
    image::HeaderText text = text_of("old text", 'o');
};

TEST_F(HeaderText, TheEditorsExamples) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        image::HeaderText stored;
    };
    std::string five_hundred_and_three;
    for (int i = 0; i < 503; ++i) five_hundred_and_three.push_back(static_cast<char>('a' + i % 26));
    // Enter is stored as a line feed and Ctrl-Z as byte 0x1A, with blanks behind it. Backspace
    // steps back without erasing: after P, Q, R and two Backspaces the Ctrl-Z goes to index 1 over
    // the Q, and the R stays. The 503 characters cover the whole text, so the '?' filler does not
    // show.
    const Case cases[] = {
        {"P Q Enter R Ctrl-Z", {"P", "Q", "Enter", "R", "Ctrl-Z"}, text_of("PQ\nR\x1a", ' ')},
        {"Backspace twice", {"P", "Q", "R", "Backspace", "Backspace", "Ctrl-Z"}, text_of("P\x1aR", ' ')},
        {"Backspace first does nothing", {"Backspace", "X", "Ctrl-Z"}, text_of("X\x1a", ' ')},
        {"503 characters end the editor without Ctrl-Z",
         {'"' + five_hundred_and_three},
         text_of(five_hundred_and_three, '?')},
    };
    for (const Case& c : cases) {
        // Starting from 'o' bytes again shows whether the editor really blanks the unused rest.
        text = text_of("old text", 'o');
        ASSERT_EQ(edit(c.keys), RETURNED) << c.name;
        EXPECT_EQ(text, c.stored) << c.name;
    }
}

TEST_F(HeaderText, EscLeavesTheOldText) {
    ASSERT_EQ(edit({"N", "E", "W", "Esc"}), RETURNED);
    // Typed characters must not reach the caller's text before the editor ends with Ctrl-Z or a
    // full text.
    EXPECT_EQ(text, text_of("old text", 'o'));
}

TEST_F(HeaderText, TheEditorEchoesAndEnterStartsANewLine) {
    ASSERT_EQ(edit({"P", "Q", "Enter", "R"}), 3);
    EXPECT_EQ(row(0).substr(0, 3), "PQ ");
    EXPECT_EQ(row(1).substr(0, 2), "R ");
}

TEST_F(HeaderText, TheViewerPrintsUpToTheFirstCtrlZ) {
    image::HeaderText shown = text_of("PQ\nR\x1aXYZ", ' ');
    ASSERT_EQ(test_support::run_until_end([&] { utils::show_header_text(shown); }), RETURNED);
    // A line break first, then the text.
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(row(1).substr(0, 3), "PQ ");
    // XYZ stands behind the Ctrl-Z and must not follow the R.
    EXPECT_EQ(row(2).substr(0, 2), "R ");
    EXPECT_EQ(row(3), std::string(80, ' '));
}

TEST_F(HeaderText, ATextWithoutCtrlZIsPrintedWholeAndScrollsTheScreen) {
    // 503 characters with 30 line breaks: more lines than the screen has.
    image::HeaderText shown = text_of("", 'b');
    // The breaks fall at 15, 31 and so on up to 479, which gives 30 lines of 15 letters. Bytes 480
    // to 502 form the last line, 22 letters and the Z.
    for (size_t i = 0; i < 30; ++i) shown[i * 16 + 15] = '\n';
    shown[502] = 'Z';
    ASSERT_EQ(test_support::run_until_end([&] { utils::show_header_text(shown); }), RETURNED);
    // The last text line (behind the 30th break) ends in Z; the final break leaves an empty row under it.
    EXPECT_EQ(row(23).substr(0, 24), std::string(22, 'b') + "Z ");
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(row(22).substr(0, 16), std::string(15, 'b') + " ");
}

TEST_F(HeaderText, TheHeaderMenuEditsAndComesBackWithItsFirstItem) {
    utils_test::press_keys(pc, {"Down", "Enter", "H", "i", "Ctrl-Z"});
    ASSERT_EQ(test_support::run_until_end([&] { utils::header_text_command(text); }), 3);
    EXPECT_EQ(text, text_of("Hi\x1a", ' '));
    EXPECT_EQ(row(2).substr(27, 23), " H E A D E R   M E N U ");
    EXPECT_EQ(row(7).substr(31, 17), "View Header Text.");
    // Attribute 28 marks the chosen item and 31 the other one, so the choice has gone back from
    // the second item to the first.
    EXPECT_EQ(pc.attr(7, 31, 0), 28);
    EXPECT_EQ(pc.attr(9, 28, 0), 31);
}

TEST_F(HeaderText, TheEditorsScreenTellsTheKeys) {
    utils_test::press_keys(pc, {"Down", "Enter"});
    ASSERT_EQ(test_support::run_until_end([&] { utils::header_text_command(text); }), 3);
    EXPECT_EQ(row(24).substr(1, 39), "Type in new header text:   ESC to exit.");
    EXPECT_EQ(row(24).substr(43, 24), "CTRL-Z to save new text.");
    EXPECT_EQ(pc.machine.video.cursor_row(0), 0);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 0);
}

}  // namespace
