/*
 * Runs the menu and takes a chosen item through a fixed sequence: the first image is loaded, a
 * second file is accepted for it, and then the operation runs. start_item reports how the two
 * dialogs ended, and start_operation turns that into the menu's next move. The accepted second
 * file is kept in the command's record, where the operations find it. A cancelled dialog leads
 * back to the menu without running anything.
 */
#include "multi/multi_image_menu.h"

#include "image/load_dialog.h"
#include "multi/dialog_window.h"
#include "multi/operation_texts.h"
#include "multi/operations.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/screen.h"

namespace multi {

namespace {

// Where starting an item leads.
enum class Start { RUN, MENU, LEAVE };

// The first image, whole, through the loading dialog.
Start load_first_image(pc::Dos& dos, const MultiImageItems& items, const OperationTexts& texts) {
    image::LoadItems load{.store = items.store,
                          .image = items.image,
                          .display = items.display,
                          .histogram_cache = items.histogram_cache,
                          .selection = items.selection};
    const image::LoadRequest request{.kind = image::LoadKind::MULTI_IMAGE,
                                     .prompt = texts.first_prompt_2,
                                     .input_column = texts.first_input_column,
                                     .loading_title = texts.loading_title,
                                     .whole_image = true};
    // Repeats only while the load asks for another try; a refusal or an escaped form ends in the
    // menu, and any other status counts as loaded.
    for (;;) {
        write_prompt(texts.first_prompt_1, texts.first_prompt_2);
        int answer = 0;
        int status = 0;
        image::load_file(dos, request, load, answer, status);
        if (answer == 'N' || answer == 'n' || answer == ui::KEY_ESC) return Start::MENU;
        // Cleared even when the load is tried again or escaped, so that later code does not take
        // the screen for a picture of the store. run_scattergram tests this flag to decide whether
        // to draw the image first.
        items.image.image_displayed = false;
        if (status == image::LOAD_TRY_AGAIN) continue;
        if (status == image::LOAD_FORM_ESCAPED) return Start::MENU;
        return Start::RUN;
    }
}

Start start_item(pc::Dos& dos, const MultiImageItems& items, MultiImageOperation operation, SecondFile& second) {
    const OperationTexts& texts = texts_of(operation);
    open_dialog_window();
    const Start first = load_first_image(dos, items, texts);
    if (first != Start::RUN) return first;
    // Built after the load, because the second file is judged against the image just loaded;
    // filled in earlier, it would describe the previous one.
    const SecondFileTarget target{.has_file_header = items.image.has_file_header,
                                  .load_selection = items.image.load_selection,
                                  .dimensions = items.image.dimensions};
    for (;;) {
        // Each round starts from RETRY, so an outcome left unset asks again instead of reusing an
        // old answer.
        SecondFileOutcome outcome = SecondFileOutcome::RETRY;
        select_second_file(dos, operation, target, second, outcome);
        switch (outcome) {
            case SecondFileOutcome::ACCEPTED:
                return Start::RUN;
            case SecondFileOutcome::CANCELLED:
                return Start::MENU;
            case SecondFileOutcome::LEAVE:
                return Start::LEAVE;
            case SecondFileOutcome::RETRY:
                break;
        }
    }
}

AfterOperation run_operation(pc::Dos& dos, MultiImageOperation operation, const MultiImageItems& items) {
    switch (operation) {
        case MultiImageOperation::RADIOMETRIC_MASKING:
            return run_masking(dos, items);
        case MultiImageOperation::BAND_RATIOING:
            return run_ratioing(dos, items);
        case MultiImageOperation::SCATTERGRAM:
            return run_scattergram(dos, items);
        case MultiImageOperation::IMAGE_ARITHMETIC:
            return run_arithmetic(dos, items);
        case MultiImageOperation::PAGE_TOGGLE:
            return run_toggle(dos, items);
        case MultiImageOperation::NDVI:
            return run_ndvi(dos, items);
    }
    // Reached only by a value outside the enumeration, since each operation returns from its own
    // case.
    return AfterOperation::MENU;
}

// Enter on an item: the first image, the second file, then the operation;
// the menu comes back with the item still highlighted.
ui::AfterItem start_operation(pc::Dos& dos, const MultiImageItems& items, MultiImageOperation operation) {
    const Start start = start_item(dos, items, operation, items.record.second_file);
    if (start == Start::LEAVE) return ui::AfterItem::LEAVE;
    // Start::MENU skips this block and falls through to SAME_ITEM, just as an operation that
    // returns AfterOperation::MENU does.
    if (start == Start::RUN) {
        close_dialog_window();
        ui::show_text_cursor(false);
        if (run_operation(dos, operation, items) == AfterOperation::MAIN_LOOP) return ui::AfterItem::LEAVE;
    }
    // The text mode gives the window its attribute back.
    return ui::AfterItem::SAME_ITEM;
}

}  // namespace

void multi_image_command(const MultiImageItems& items, pc::Dos& dos) {
    // The action refers to items and dos by reference, which holds because the menu runs to its
    // end before this function returns.
    const MenuRows rows =
        menu_rows([&](MultiImageOperation operation) { return start_operation(dos, items, operation); });
    ui::run_full_screen_menu(menu_of(rows));
}

}  // namespace multi
