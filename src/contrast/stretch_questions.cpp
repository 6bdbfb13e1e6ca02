#include "contrast/stretch_questions.h"

#include <array>

#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

void ask_overlay(std::string_view question, int answer_column, OverlayAnswer& answer) {
    constexpr int QUESTION_ROW = 23;
    constexpr int QUESTION_COLUMN = 17;
    constexpr int QUESTION_LENGTH = 45;
    constexpr ui::AttrWord QUESTION_ATTR = 46;
    constexpr ui::AttrWord ANSWER_ATTR = 7;
    for (;;) {
        ui::clear_status_rows();
        ui::put_text(0, question, QUESTION_ROW, QUESTION_COLUMN, QUESTION_LENGTH, QUESTION_ATTR);
        ui::show_text_cursor(true);
        std::array<char, 1> key{};
        ui::read_field(answer_column, QUESTION_ROW, answer_column, ANSWER_ATTR, key);
        switch (key[0]) {
            case 'Y':
            case 'y':
                answer = OverlayAnswer::OVERLAY;
                return;
            case 'N':
            case 'n':
                answer = OverlayAnswer::REPLACE;
                return;
            case ui::KEY_ESC:
                answer = OverlayAnswer::CANCELLED;
                return;
            default:
                break;
        }
    }
}

}  // namespace contrast
