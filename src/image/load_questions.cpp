// The loading dialog's try-again questions and its error lines.

#include "image/load_steps.h"
#include "ui/dialog.h"
#include "ui/file_not_found.h"

namespace image::load_steps {

namespace {

constexpr int QUESTION_FIELD = 46;
constexpr int ERROR_FIELD = 45;
constexpr int PLEASE_ANSWER_COLUMN = 52;

struct QuestionText {
    std::string_view text;
    int answer_column = 0;
};

// The answer column depends on the length of the text: the header question has 42 characters and
// column 60, the size question 37 and column 55, so a reworded question needs its column moved
// too.
QuestionText question_text(Question question) {
    switch (question) {
        case Question::FILE_NOT_FOUND:
            return {ui::FILE_NOT_FOUND_QUESTION, 52};
        case Question::ILLEGAL_HEADER:
            return {"Illegal data in header - try again [y/n] ?", 60};
        case Question::ILLEGAL_SIZE:
            return {"Illegal file size - try again [y/n] ?", 55};
    }
    return {};
}

// The multi-image layout clears its loading title before each question.
void clear_multi_image_title() {
    ui::put_text(ui::TextCursor::STAYS, "", MULTI_IMAGE_TITLE_ROW, TEXT_COLUMN - 1, 45, BANNER_ATTR);
}

}  // namespace

// A declined question leaves LOAD_FINISHED, the same status as a completed load, so a caller that
// must tell them apart has to look at answer as well. Esc counts as a no.
void ask_try_again(const Layout& layout, Question question, int& answer, int& status) {
    const QuestionText asked = question_text(question);
    ui::YesNoQuestion ask;
    ask.text = asked.text;
    ask.row = layout.prompt_row;
    ask.column = TEXT_COLUMN;
    ask.length = QUESTION_FIELD;
    ask.answer_column = asked.answer_column;
    ask.attr = BOX_ATTR;
    ask.answer_attr = BOX_ATTR;
    ask.esc_means_no = true;
    ask.please_answer = true;
    ask.please_answer_column = PLEASE_ANSWER_COLUMN;
    // Only the multi-image layout has a title to clear, on row 18 just above its prompt row 19;
    // the other layouts pass no hook.
    ask.before_each_ask = layout.multi_image ? clear_multi_image_title : nullptr;
    const ui::YesNoAnswer asked_answer =
        question == Question::FILE_NOT_FOUND ? ui::ask_file_not_found(ask) : ui::ask_yes_no(ask);
    answer = asked_answer.key;
    status = asked_answer.yes ? LOAD_TRY_AGAIN : LOAD_FINISHED;
}

// Waits for a key so that the message can be read, then drops that key. Answer and status are left
// to the caller, as load_file does by setting answer to Esc.
void show_load_error(const Layout& layout, std::string_view text) {
    ui::put_text(ui::TextCursor::STAYS, text, layout.prompt_row, TEXT_COLUMN, ERROR_FIELD, BOX_ATTR);
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

}  // namespace image::load_steps
