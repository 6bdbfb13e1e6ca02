/*
 * Types queued keys into read_field and compares the buffer, the echoed cells and the cursor. A
 * field with room between its start and end columns collects characters until Enter or Esc and
 * pads the buffer with blanks. When the two columns are equal it takes one key and returns at
 * once. All keys are queued before the call, and what is left in the queue shows how many were
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui_test_support.h"

namespace {

constexpr int ROW = 6;
constexpr int START = 33;
constexpr int END = 62;  // a file-name field of 29 columns
// END is the column after the last cell, so the field has 62 - 33 = 29 cells, 33 to 61.
constexpr int WIDTH = END - START;
constexpr ui::AttrWord ATTR = 0x2E;

struct FieldCase {
    const char* name;
    std::vector<std::string> keys;
    std::string buffer;  // the whole field
    std::string screen;  // the field's cells afterwards
    int cursor_column;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

// Fills up with blanks, as read_field does for a short entry; text longer than the field would be
// cut.
std::string padded(std::string text) {
    text.resize(WIDTH, ' ');
    return text;
}

// Gives one token for each character, since queue_keys types only one-character tokens and takes
// longer ones for key names.
std::vector<std::string> chars(const std::string& text) {
    std::vector<std::string> keys;
    for (char ch : text) keys.emplace_back(1, ch);
    return keys;
}

// Lets a case join typed characters and named keys in one expression.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string TWENTY_NINE = "abcdefghijklmnopqrstuvwxyz012";

class TextFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextFieldTest, EditsTheBufferAndTheScreen) {
    const FieldCase& c = GetParam();
    test_support::TestPc pc;
    ui_test::queue_keys(pc, c.keys);
    // The question marks must all be overwritten: read_field blanks the unused rest itself.
    std::string buffer(WIDTH, '?');
    ui::read_field(START, ROW, END, ATTR, buffer);
    EXPECT_EQ(buffer, c.buffer);
    EXPECT_EQ(ui_test::cells(pc, 0, ROW, START, WIDTH), c.screen);
    EXPECT_EQ(pc.machine.video.cursor_column(0), c.cursor_column);
    EXPECT_EQ(pc.machine.video.cursor_row(0), ROW);
    EXPECT_FALSE(pc.machine.keyboard.has_key());
}

// A full field leaves the cursor at END, one past the last cell. The 30th character is itself
// dropped, so the buffer holds only XY while the old text from c onward stays visible. Esc
// replaces just the first character with 0x1b; that literal is split because b and c are hex
// digits and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextFieldTest,
    ::testing::Values(
        FieldCase{"typed_then_enter", chars("abc") + std::vector<std::string>{"Enter"}, padded("abc"), padded("abc"),
                  START + 3},
        FieldCase{"full_field_then_enter", chars(TWENTY_NINE) + std::vector<std::string>{"Enter"}, TWENTY_NINE,
                  TWENTY_NINE, END},
        // The 30th character starts the entry over; the old text stays on screen until typed over.
        FieldCase{"thirtieth_character_starts_over",
                  chars(TWENTY_NINE + "!") + chars("XY") + std::vector<std::string>{"Enter"}, padded("XY"),
                  "XY" + TWENTY_NINE.substr(2), START + 2},
        FieldCase{"backspace_at_the_start_does_nothing",
                  std::vector<std::string>{"Backspace", "Backspace"} + chars("x") + std::vector<std::string>{"Enter"},
                  padded("x"), padded("x"), START + 1},
        FieldCase{"backspace_after_three_leaves_two", chars("abc") + std::vector<std::string>{"Backspace", "Enter"},
                  padded("ab"), padded("ab"), START + 2},
        FieldCase{"backspace_then_retype",
                  chars("abc") + std::vector<std::string>{"Backspace", "Backspace"} + chars("Z") +
                      std::vector<std::string>{"Enter"},
                  padded("aZ"), padded("aZ"), START + 2},
        // Esc marks the entry as cancelled and keeps the rest of what was typed.
        FieldCase{"esc_after_abc", chars("abc") + std::vector<std::string>{"Esc"},
                  "\x1b"
                  "bc" +
                      std::string(WIDTH - 3, ' '),
                  padded("abc"), START + 3},
        FieldCase{"keys_without_characters_are_ignored",
                  chars("a") + std::vector<std::string>{"Up", "F1", "Tab", "Del"} + chars("b") +
                      std::vector<std::string>{"Enter"},
                  padded("ab"), padded("ab"), START + 2},
        FieldCase{"enter_at_once_is_an_empty_entry", {"Enter"}, padded(""), padded(""), START}));

struct SingleKeyCase {
    const char* key;
    char stored;
};

void PrintTo(const SingleKeyCase& c, std::ostream* os) {
    *os << c.key;
}

class SingleKeyFieldTest : public ::testing::TestWithParam<SingleKeyCase> {};

TEST_P(SingleKeyFieldTest, StoresAndShowsExactlyOneKey) {
    const SingleKeyCase& c = GetParam();
    test_support::TestPc pc;
    ui_test::queue_keys(pc, {c.key, "z"});
    std::array<char, 1> answer{'?'};
    // Equal start and end columns ask for a one-key answer: y is stored without waiting for Enter,
    // and z stays queued.
    ui::read_field(54, 12, 54, 0x2D, answer);
    EXPECT_EQ(answer[0], c.stored);
    EXPECT_EQ(static_cast<char>(pc.machine.video.cell(0, 12, 54).ch), c.stored);
    EXPECT_EQ(pc.machine.video.cell(0, 12, 54).attr, 0x2D);
    EXPECT_EQ(pc.machine.video.cell(0, 12, 55).ch, ' ');
    EXPECT_TRUE(pc.machine.keyboard.has_key()) << "only one key is read";
}

// Named keys are stored too: Esc as 0x1b, Enter as a carriage return, and F1, which has no
// character, as NUL.
INSTANTIATE_TEST_SUITE_P(Keys, SingleKeyFieldTest,
                         ::testing::Values(SingleKeyCase{"y", 'y'}, SingleKeyCase{"N", 'N'},
                                           SingleKeyCase{"Esc", '\x1b'}, SingleKeyCase{"Enter", '\r'},
                                           SingleKeyCase{"F1", '\0'}));

TEST(TextField, EchoUsesTheAttributeAndThePageOfTheAttributeWord) {
    test_support::TestPc pc;
    pc.type("ok");
    pc.press("Enter");
    // Columns 20 to 29 make ten cells, the size of the buffer.
    std::string buffer(10, ' ');
    // The high byte sends the echo to page 1, so page 0 must stay blank.
    ui::read_field(20, 3, 30, 0x0171, buffer);
    EXPECT_EQ(ui_test::cells(pc, 1, 3, 20, 2), "ok");
    EXPECT_EQ(pc.machine.video.cell(1, 3, 21).attr, 0x71);
    EXPECT_EQ(ui_test::cells(pc, 0, 3, 20, 2), "  ");
}

}  // namespace
