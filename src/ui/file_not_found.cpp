/*
 * Asks the fixed file-not-found question in a copy of the caller's layout.
 */
#include "ui/file_not_found.h"

namespace ui {

YesNoAnswer ask_file_not_found(YesNoQuestion place) {
    place.text = FILE_NOT_FOUND_QUESTION;
    return ask_yes_no(place);
}

}  // namespace ui
