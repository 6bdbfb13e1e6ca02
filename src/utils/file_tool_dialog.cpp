/*
 * Puts prompts, questions and messages on one shared row of the box, each written over the one
 * before. The commands ask for names, check the output's name and room, and run an engine, and
 * each failure reaches the user through the same outcome-to-message switch. A message holds the
 * row until a key is pressed, so the next prompt cannot overwrite it unread.
 */
#include "utils/file_tool_dialog.h"

#include <array>

#include "image/file_names.h"
#include "image/free_space.h"
#include "ui/dialog.h"
#include "ui/file_not_found.h"
#include "ui/screen.h"

namespace utils {

namespace {

constexpr ui::AttrWord BOX_ATTR = 46;
constexpr int QUESTION_FIELD = 46;
constexpr int MESSAGE_FIELD = 45;

}  // namespace

void write_prompt(std::string_view text, int length) {
    ui::put_text(ui::TextCursor::STAYS, text, DIALOG_ROW, DIALOG_COLUMN, length, BOX_ATTR);
}

// The field runs from start_column up to NAME_END_COLUMN, so a start at 43 leaves 22 characters
// and one at 46 leaves 19. The typed buffer must hold the widest field in use, as read_field
// asserts.
bool ask_file_name(std::string_view prompt, int prompt_length, int start_column, std::string& name) {
    for (;;) {
        write_prompt(prompt, prompt_length);
        ui::show_text_cursor(true);
        // Positions behind the typed field stay blank, so the rule always finds a name end.
        std::array<char, image::NAME_LENGTH> typed{};
        ui::read_field(start_column, DIALOG_ROW, NAME_END_COLUMN, BOX_ATTR, typed);
        ui::show_text_cursor(false);
        // Enter on an empty field leaves a blank in front, so it cancels just as Esc does.
        if (typed[0] == ui::KEY_ESC || typed[0] == ' ') return false;
        if (image::put_extension(typed, ".dat", name)) return true;
        // A name that is only an extension would make a hidden ".dat".
        ui::bell();
    }
}

// Only Y or y gives true. After any other key but N, n or Esc, the reminder replaces the question
// and its answer is read at column 52.
bool ask_question(Question question) {
    std::string_view text;
    int answer_column = 62;
    if (question == Question::INCORRECT_FORMAT) text = "Incorrect file format - try again [y/n] ?";
    if (question == Question::OUTPUT_EXISTS) {
        text = "Output file exists - continue [y/n] ?";
        // One column behind the question mark at 53, as every answer stands behind its question.
        answer_column = 55;
    }
    const ui::YesNoQuestion asked{
        .text = text,
        .row = DIALOG_ROW,
        .column = DIALOG_COLUMN,
        .length = QUESTION_FIELD,
        .answer_column = answer_column,
        .esc_means_no = true,
        .please_answer = true,
        .please_answer_column = 52,
    };
    if (question == Question::FILE_NOT_FOUND) return ui::ask_file_not_found(asked).yes;
    return ui::ask_yes_no(asked).yes;
}

bool enough_space_for(pc::Dos& dos, std::string_view output_name, int64_t required_bytes) {
    formats::FileResult checked = image::check_output_name(dos, output_name);
    // Room is checked only for a name that passed, so checked keeps the first failure and one
    // message is shown.
    if (checked.done()) checked = image::check_room_for_new_file(dos, output_name, required_bytes);
    report_engine_result(checked);
    return checked.done();
}

void show_message(std::string_view text) {
    ui::put_text(ui::TextCursor::STAYS, text, DIALOG_ROW, DIALOG_COLUMN, MESSAGE_FIELD, BOX_ATTR);
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

// A failed outcome returns before the short-input note, so the user sees at most one message. The
// note is for a file that was written although its input ended early.
void report_engine_result(const formats::FileResult& result, std::string_view short_input_note) {
    switch (result.outcome) {
        case formats::FileOutcome::INPUT_OPEN_FAILED:
        case formats::FileOutcome::READ_FAILED:
        case formats::FileOutcome::FORMAT_REFUSED:
            show_message("open input file error");
            return;
        case formats::FileOutcome::OUTPUT_OPEN_FAILED:
            show_message("open output file error");
            return;
        case formats::FileOutcome::WRITE_FAILED:
            show_message("Write error - file not saved !");
            return;
        case formats::FileOutcome::NO_SPACE:
            show_message("Insufficient space on disk !");
            return;
        case formats::FileOutcome::DONE:
            break;
    }
    if (result.short_lines > 0) show_message(short_input_note);
}

}  // namespace utils
