// "Save image.", "Save LUT." and "Save palette.": the name, the overwrite
// question, the free-space test and the file.
#include "image/save_dialog.h"

#include <array>
#include <cassert>
#include <string>

#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/free_space.h"
#include "image/image_writer.h"
#include "image/placed_save.h"
#include "ui/popup_box.h"

namespace image {

namespace {

constexpr ui::AttrWord BOX_ATTR = 0x2E;
constexpr ui::AttrWord BANNER_ATTR = 0xAE;
constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int FIELD = 45;
constexpr int NAME_START_COLUMN = 35;
constexpr int NAME_END_COLUMN = 62;  // exclusive: 27 typed characters

// Written as a 45-character field, which drops its last blank.
constexpr std::string_view SAVING_BANNER = "           S A V I N G    I M A G E           ";

// The row of the dialog: the image's in its own box over the first pop-up box,
// the LUT's and the palette's in the boxes of their menu items.
int dialog_row(SaveKind kind) {
    switch (kind) {
        case SaveKind::IMAGE:
            return 6;
        case SaveKind::LUT:
            return 8;
        case SaveKind::PALETTE:
            return 10;
    }
    assert(false && "save_file saves an image, a LUT or a palette");
    return 6;
}

std::string_view extension(SaveKind kind) {
    if (kind == SAVE_LUT) return EXT_LUT_WRITE;
    if (kind == SAVE_PALETTE) return EXT_PALETTE_WRITE;
    return EXT_IMAGE_WRITE;
}

void show_and_wait(std::string_view text, int row) {
    ui::put_text(ui::TextCursor::STAYS, text, row, TEXT_COLUMN, FIELD, BOX_ATTR);
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

void report(const formats::FileResult& result, int row) {
    if (result.outcome == formats::FileOutcome::OUTPUT_OPEN_FAILED) show_and_wait("open output file error", row);
    if (result.outcome == formats::FileOutcome::WRITE_FAILED) show_and_wait("Write error - file not saved !", row);
    if (result.outcome == formats::FileOutcome::NO_SPACE) show_and_wait("Insufficient space on disk !", row);
}

// False when the name was cancelled with Esc.
bool ask_name(SaveKind kind, int row, std::string& name) {
    for (;;) {
        ui::put_text(ui::TextCursor::STAYS, "Enter a filename:", row, TEXT_COLUMN, FIELD, BOX_ATTR);
        ui::show_text_cursor(true);
        std::array<char, NAME_LENGTH> typed{};
        ui::read_field(NAME_START_COLUMN, row, NAME_END_COLUMN, BOX_ATTR, typed);
        if (typed[0] == ui::KEY_ESC) return false;
        // A name typed to the end of the field leaves no room for the extension.
        if (put_extension(std::span(typed).first(NAME_END_COLUMN - NAME_START_COLUMN), extension(kind), name)) {
            return true;
        }
        ui::bell();
    }
}

}  // namespace

void save_file(pc::Dos& dos, SaveKind kind, const SaveItems& items, const ui::FrameSet& frame) {
    const ViewRecord& view = items.image.view;
    const int row = dialog_row(kind);
    if (kind == SAVE_IMAGE) ui::open_box(ui::popup_box(5, 7, BOX_ATTR), frame);

    std::string name;
    if (!ask_name(kind, row, name)) return;
    // A name the DOS refuses, or a drive no directory is mapped to, cannot be
    // opened: that is the answer, not a disk without space.
    if (const formats::FileResult checked = check_output_name(dos, name); !checked.done()) {
        if (kind == SAVE_IMAGE) ui::show_text_cursor(false);
        report(checked, row);
        return;
    }

    if (dos.file_exists(name)) {
        ui::put_text(ui::TextCursor::STAYS, "File already exists: want to continue? (y/n)", row, TEXT_COLUMN, FIELD,
                     BOX_ATTR);
        const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
        if (key != 'Y' && key != 'y') return;
    }

    formats::FileResult result;
    if (kind == SAVE_IMAGE) {
        const int w = view.last_pixel - view.first_pixel + 1;
        ui::show_text_cursor(false);
        result = check_free_space(dos, name, int64_t{w} * (view.last_line - view.first_line + 1));
        if (result.done()) {
            ui::put_text(ui::TextCursor::STAYS, SAVING_BANNER, row, TEXT_COLUMN, FIELD, BANNER_ATTR);
            result = write_image_and_place(dos, items.store, name, items.image, w);
        }
    } else if (kind == SAVE_LUT) {
        // The small files want a byte to spare.
        result = check_free_space(dos, name, formats::LUT_FILE_BYTES + 1);
        if (result.done()) result = write_whole_file(dos, name, items.display.LUT.file_bytes());
    } else {
        result = check_free_space(dos, name, formats::PALETTE_FILE_BYTES + 1);
        if (result.done()) {
            formats::PaletteFileBytes bytes{};
            formats::palette_to_bytes(items.display.palette, bytes);
            result = write_whole_file(dos, name, bytes);
        }
    }
    report(result, row);
}

}  // namespace image
