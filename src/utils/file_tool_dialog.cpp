#include "utils/file_tool_dialog.h"

#include <array>

#include "image/file_names.h"
#include "image/image_writer.h"
#include "image/save_dialog.h"
#include "platform/machine.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace utils {

namespace {

constexpr ui::AttrWord BOX_ATTR = 46;
constexpr int QUESTION_FIELD = 46;
constexpr int MESSAGE_FIELD = 45;

}  // namespace

void write_prompt(std::string_view text, int length) {
    ui::put_text(0, text, DIALOG_ROW, DIALOG_COLUMN, length, BOX_ATTR);
}

bool ask_file_name(std::string_view prompt, int prompt_length, int start_column, std::string& name) {
    for (;;) {
        write_prompt(prompt, prompt_length);
        ui::show_text_cursor(true);
        // Positions behind the typed field stay blank, so the rule always finds a name end.
        std::array<char, image::NAME_LENGTH> typed{};
        ui::read_field(start_column, DIALOG_ROW, NAME_END_COLUMN, BOX_ATTR, typed);
        ui::show_text_cursor(false);
        if (typed[0] == ui::KEY_ESC || typed[0] == ' ') return false;
        if (image::put_extension(typed, ".dat", name)) return true;
        // A name that is only an extension would make a hidden ".dat".
        ui::bell();
    }
}

bool ask_question(Question question) {
    std::string_view text = "File not found - try again [y/n] ?";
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
    bool yes = false;
    int key = 0;
    ui::ask_yes_no(asked, yes, key);
    return yes;
}

bool enough_space_for(std::string_view output_name, int64_t required_bytes) {
    const pc::Dos& dos = pc::machine().dos;
    if (!dos.name_is_valid(output_name) || !dos.drive_is_mapped(output_name)) {
        show_message("open output file error");
        return false;
    }
    if (required_bytes <= 0 || image::room_for_new_file(output_name, static_cast<uint64_t>(required_bytes))) {
        return true;
    }
    show_message("Insufficient space on disk !");
    return false;
}

void show_message(std::string_view text) {
    ui::put_text(0, text, DIALOG_ROW, DIALOG_COLUMN, MESSAGE_FIELD, BOX_ATTR);
    int key = 0;
    ui::read_key(0, key);
}

void report_engine_result(const EngineResult& result, std::string_view short_input_note) {
    switch (result.outcome) {
        case EngineOutcome::OPEN_INPUT_FAILED:
        case EngineOutcome::READ_FAILED:
            show_message("open input file error");
            return;
        case EngineOutcome::OPEN_OUTPUT_FAILED:
            show_message("open output file error");
            return;
        case EngineOutcome::WRITE_FAILED:
            show_message("Write error - file not saved !");
            return;
        case EngineOutcome::DONE:
            break;
    }
    if (result.short_lines > 0) show_message(short_input_note);
}

}  // namespace utils
