#include "ui/file_not_found.h"

namespace ui {

bool ask_file_not_found(YesNoQuestion place, int& answer_key) {
    place.text = FILE_NOT_FOUND_QUESTION;
    bool yes = false;
    ask_yes_no(place, yes, answer_key);
    return yes;
}

bool ask_file_not_found(const YesNoQuestion& place) {
    int answer_key = 0;
    return ask_file_not_found(place, answer_key);
}

}  // namespace ui
