/*
 * Feeds queued keys to the yes/no question on an emulated PC and checks the answer, the key that
 * gave it and the text left in the row. Flags in the question decide what a key other than y or n
 * does: Esc may count as no, a wrong key may bring up a sterner text, or any other key may settle
 * the matter as no. The file-not-found question runs on the same structure but brings its own
 * text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui/file_not_found.h"
#include "ui_test_support.h"

namespace {

constexpr std::string_view QUESTION = "Do you want to load an image [y/n] ?";

// The 36 characters of the text fill columns 17 to 52. Column 53 is the gap and 54 takes the
// echoed answer, inside a field of 45 that runs to column 61.
ui::YesNoQuestion question(bool esc_means_no, bool please_answer) {
    ui::YesNoQuestion q;
    q.text = QUESTION;
    q.row = 13;
    q.column = 17;
    q.length = 45;
    q.answer_column = 54;
    q.attr = 0x2E;
    q.answer_attr = 0x2D;
    q.esc_means_no = esc_means_no;
    q.please_answer = please_answer;
    return q;
}

struct AnswerCase {
    std::vector<std::string> keys;
    bool esc_means_no;
    bool yes;
    // The key as it was pressed: the case of the letter is kept, and Esc is 27.
    int answer_key;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// AnswerCase.
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << "keys:";
    for (const std::string& key : c.keys) *out << ' ' << key;
    *out << (c.esc_means_no ? ", Esc means no" : ", Esc asks again");
}

// The keys, joined: "Esc_x_Enter_y".
std::string keys_name(const ::testing::TestParamInfo<AnswerCase>& one) {
    std::string name;
    // GoogleTest accepts letters, digits and underscores in such names, and they must differ
    // within the suite. A case that repeats another's keys with a different flag would clash.
    for (const std::string& key : one.param.keys) name += (name.empty() ? "" : "_") + key;
    return name;
}

class YesNoAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(YesNoAnswerTest, AsksUntilAnAcceptedKey) {
    const AnswerCase& c = GetParam();
    test_support::TestPc pc;
    ui_test::queue_keys(pc, c.keys);
    const auto [yes, key] = ui::ask_yes_no(question(c.esc_means_no, false));
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(key, c.answer_key);
    // The refused keys have been taken from the queue as well, and nothing is read beyond the
    // accepted one.
    EXPECT_FALSE(pc.machine.keyboard.has_key());
    EXPECT_EQ(ui_test::cells(pc, 0, 13, 17, 36), QUESTION);
    EXPECT_EQ(pc.attr(13, 17), 0x2E);
}

INSTANTIATE_TEST_SUITE_P(Answers, YesNoAnswerTest,
                         ::testing::Values(AnswerCase{{"y"}, true, true, 'y'}, AnswerCase{{"Y"}, true, true, 'Y'},
                                           AnswerCase{{"n"}, true, false, 'n'}, AnswerCase{{"N"}, false, false, 'N'},
                                           AnswerCase{{"Esc"}, true, false, 27},
                                           AnswerCase{{"Esc", "x", "Enter", "y"}, false, true, 'y'},
                                           AnswerCase{{"q", "Space", "n"}, true, false, 'n'}),
                         keys_name);

TEST(YesNo, AWrongKeyWritesTheQuestionAgainOverItsEcho) {
    test_support::TestPc pc;
    ui_test::queue_keys(pc, {"x", "y"});
    const auto [yes, key] = ui::ask_yes_no(question(true, false));
    EXPECT_TRUE(yes);
    // The x was echoed in this cell first; the accepted y now stands there in the answer's own
    // attribute.
    EXPECT_EQ(pc.machine.video.cell(0, 13, 54).ch, 'y');
    EXPECT_EQ(pc.attr(13, 54), 0x2D);
}

TEST(YesNo, PleaseAnswerReplacesTheQuestionAndMovesTheAnswerField) {
    test_support::TestPc pc;
    // Two wrong keys in a row: the second meets the replaced text, which stays.
    ui_test::queue_keys(pc, {"x", "7", "N"});
    const auto [yes, key] = ui::ask_yes_no(question(true, true));
    EXPECT_FALSE(yes);
    EXPECT_EQ(key, 'N');
    // The text ends at column 50; the answer stands at column 52, inside the 46-character field.
    EXPECT_EQ(ui_test::cells(pc, 0, 13, 17, 46), "Please answer the question [y/n] ! N" + std::string(10, ' '));
}

TEST(YesNo, WhenOtherKeysMeanNoTheFirstKeySettlesIt) {
    const std::pair<std::string, bool> cases[] = {{"x", false}, {"Enter", false}, {"y", true}, {"N", false}};
    for (const auto& [key_name, yes_expected] : cases) {
        test_support::TestPc pc;
        // The extra y shows whether a second key was read. It must still be waiting, even after x
        // or Enter, which the other flags alone would have refused.
        ui_test::queue_keys(pc, {key_name, "y"});
        ui::YesNoQuestion q = question(false, true);
        q.other_keys_mean_no = true;
        const auto [yes, key] = ui::ask_yes_no(q);
        EXPECT_EQ(yes, yes_expected) << key_name;
        EXPECT_TRUE(pc.machine.keyboard.has_key()) << key_name << ": asked once";
        EXPECT_EQ(ui_test::cells(pc, 0, 13, 17, 36), QUESTION) << key_name;
    }
}

TEST(FileNotFound, TheQuestionIsAskedWhereThePlaceSays) {
    test_support::TestPc pc;
    ui_test::queue_keys(pc, {"q", "Y"});
    ui::YesNoQuestion place = question(true, false);
    // Only the position, colours and flags of the place are used; its text must not appear.
    place.text = "not this text";
    const ui::YesNoAnswer answer = ui::ask_file_not_found(place);
    EXPECT_TRUE(answer.yes);
    EXPECT_EQ(answer.key, 'Y');
    // The question, then the echoed answer at column 54.
    EXPECT_EQ(ui_test::cells(pc, 0, 13, 17, 45), "File not found - try again [y/n] ?   Y       ");
}

}  // namespace
