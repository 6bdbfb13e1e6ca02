// The loading dialog's try-again questions and its error lines.
#include <array>

#include "image/load_steps.h"
#include "ui/dialog.h"

namespace image::load_steps {

namespace {

constexpr int QUESTION_FIELD = 46;
constexpr int ERROR_FIELD = 45;
constexpr int PLEASE_ANSWER_COLUMN = 52;

struct QuestionText {
    std::string_view text;
    int answer_column = 0;
};

QuestionText question_text(Question question) {
    switch (question) {
        case Question::FILE_NOT_FOUND:
            return {"File not found - try again [y/n] ?", 52};
        case Question::ILLEGAL_HEADER:
            return {"Illegal data in header - try again [y/n] ?", 60};
        case Question::ILLEGAL_SIZE:
            return {"Illegal file size - try again [y/n] ?", 55};
    }
    return {};
}

// The multi-image layout clears its loading title before each question.
void clear_title(const Layout& layout) {
    if (layout.multi_image) ui::put_text(0, "", MULTI_IMAGE_TITLE_ROW, TEXT_COLUMN - 1, 45, BANNER_ATTR);
}

}  // namespace

void ask_try_again(const Layout& layout, Question question, int& answer, int& status) {
    const QuestionText asked = question_text(question);
    std::string_view text = asked.text;
    int column = asked.answer_column;
    for (;;) {
        clear_title(layout);
        ui::put_text(0, text, layout.prompt_row, TEXT_COLUMN, QUESTION_FIELD, BOX_ATTR);
        std::array<char, 1> key{};
        ui::read_field(column, layout.prompt_row, column, BOX_ATTR, key);
        answer = static_cast<unsigned char>(key[0]);
        if (answer == 'Y' || answer == 'y') {
            status = LOAD_TRY_AGAIN;
            return;
        }
        if (answer == 'N' || answer == 'n' || answer == ui::KEY_ESC) {
            status = LOAD_FINISHED;
            return;
        }
        text = "Please answer the question [y/n] !";
        column = PLEASE_ANSWER_COLUMN;
    }
}

void show_load_error(const Layout& layout, std::string_view text) {
    ui::put_text(0, text, layout.prompt_row, TEXT_COLUMN, ERROR_FIELD, BOX_ATTR);
    int key = 0;
    ui::read_key(0, key);
}

}  // namespace image::load_steps
