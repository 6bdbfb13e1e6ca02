#include "contrast/stretch_questions.h"

#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

// The question stands alone in the status rows, with the cursor behind it.
void clear_status_rows_for_question() {
    ui::clear_status_rows();
    ui::show_text_cursor(true);
}

}  // namespace

void ask_overlay(std::string_view question, int answer_column, OverlayAnswer& answer) {
    ui::YesNoQuestion ask;
    ask.text = question;
    ask.row = 23;
    ask.column = 17;
    ask.length = 45;
    ask.answer_column = answer_column;
    ask.attr = 46;
    ask.answer_attr = 7;
    ask.esc_means_no = true;  // Esc settles the question too, as a cancel
    ask.before_each_ask = clear_status_rows_for_question;
    const auto [yes, key] = ui::ask_yes_no(ask);
    answer = key == ui::KEY_ESC ? OverlayAnswer::CANCELLED : yes ? OverlayAnswer::OVERLAY : OverlayAnswer::REPLACE;
}

}  // namespace contrast
