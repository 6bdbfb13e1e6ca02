// The yes/no question: write it, read one key behind it, ask again until the key answers.
#include <array>

#include "ui/dialog.h"

namespace ui {

namespace {

constexpr std::string_view PLEASE_ANSWER = "Please answer the question [y/n] !";
constexpr int PLEASE_ANSWER_FIELD = 46;

}  // namespace

// text, length and answer_column live outside the loop, so once the reminder has replaced the
// question it stays for all later rounds.
YesNoAnswer ask_yes_no(const YesNoQuestion& question) {
    std::string_view text = question.text;
    int length = question.length;
    int answer_column = question.answer_column;
    for (;;) {
        if (question.before_each_ask != nullptr) question.before_each_ask();
        put_text(TextCursor::STAYS, text, question.row, question.column, length, question.attr);
        std::array<char, 1> answer{};
        read_field(answer_column, question.row, answer_column, question.answer_attr, answer);
        // Going through unsigned char keeps codes above 127 from turning negative in key.
        const int key = static_cast<unsigned char>(answer[0]);
        // With other_keys_mean_no the first key ends the loop whatever it is. The answer is still
        // yes only for Y or y, and key lets the caller tell Esc from N.
        if (key == 'Y' || key == 'y' || key == 'N' || key == 'n' || (key == KEY_ESC && question.esc_means_no) ||
            question.other_keys_mean_no) {
            return {.yes = key == 'Y' || key == 'y', .key = key};
        }
        if (question.please_answer) {
            text = PLEASE_ANSWER;
            length = PLEASE_ANSWER_FIELD;
            answer_column = question.please_answer_column;
        }
    }
}

}  // namespace ui
