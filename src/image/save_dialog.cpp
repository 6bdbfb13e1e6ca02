// "Save image.", "Save LUT." and "Save palette.": the name, the overwrite
// question, the free-space test and the file.
#include "image/save_dialog.h"

#include <array>
#include <cassert>
#include <string>

#include "formats/file_layouts.h"
#include "image/file_names.h"
#include "image/image_writer.h"
#include "platform/machine.h"

namespace image {

namespace {

constexpr ui::AttrWord BOX_ATTR = 0x2E;
constexpr ui::AttrWord BANNER_ATTR = 0xAE;
constexpr int TEXT_COLUMN = 17;
constexpr int FIELD = 45;
constexpr int NAME_START_COLUMN = 35;
constexpr int NAME_END_COLUMN = 62;  // exclusive: 27 typed characters

// Written as a 45-character field, which drops its last blank.
constexpr std::string_view SAVING_BANNER = "           S A V I N G    I M A G E           ";

int dialog_row(int kind) {
    switch (kind) {
        case SAVE_IMAGE:
            return 6;
        case SAVE_LUT:
            return 8;
        case SAVE_PALETTE:
            return 10;
        default:
            break;
    }
    assert(false && "save_file saves an image, a LUT or a palette");
    return 6;
}

std::string_view extension(int kind) {
    if (kind == SAVE_LUT) return EXT_LUT_WRITE;
    if (kind == SAVE_PALETTE) return EXT_PALETTE_WRITE;
    return EXT_IMAGE_WRITE;
}

void show_and_wait(std::string_view text, int row) {
    ui::put_text(0, text, row, TEXT_COLUMN, FIELD, BOX_ATTR);
    int key = 0;
    ui::read_key(0, key);
}

void report(WriteResult result, int row) {
    if (result == WriteResult::CREATE_FAILED) show_and_wait("open output file error", row);
    if (result == WriteResult::WRITE_FAILED) show_and_wait("Write error - file not saved !", row);
}

// False when the name was cancelled with Esc.
bool ask_name(int kind, int row, std::string& name) {
    for (;;) {
        ui::put_text(0, "Enter a filename:", row, TEXT_COLUMN, FIELD, BOX_ATTR);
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

void save_file(int kind, SaveItems& items, const ui::FrameSet& frame) {
    const ViewRecord& view = items.view;
    const int row = dialog_row(kind);
    if (kind == SAVE_IMAGE) ui::open_box(ui::BoxRecord{0, 15, 5, 63, 7, BOX_ATTR}, frame);

    std::string name;
    if (!ask_name(kind, row, name)) return;
    const int drive = drive_number(name);
    pc::Dos& dos = pc::machine().dos;
    // A name the DOS refuses, or a drive no directory is mapped to, cannot be
    // opened: that is the answer, not a disk without space.
    if (!dos.name_is_valid(name) || !dos.drive_is_mapped(name)) {
        if (kind == SAVE_IMAGE) ui::show_text_cursor(false);
        report(WriteResult::CREATE_FAILED, row);
        return;
    }

    const bool exists = dos.file_exists(name);
    if (exists) {
        ui::put_text(0, "File already exists: want to continue? (y/n)", row, TEXT_COLUMN, FIELD, BOX_ATTR);
        int key = 0;
        ui::read_key(0, key);
        if (key != 'Y' && key != 'y') return;
    }

    pc::DiskSpace disk;
    int32_t old_length = 0;
    free_disk_space(drive, disk, name, old_length);
    // In 64 bits: a large host disk must not wrap round to "full".
    uint64_t free_bytes = uint64_t{disk.available_clusters} * disk.sectors_per_cluster * disk.bytes_per_sector;
    if (exists) free_bytes += static_cast<uint64_t>(old_length);

    WriteResult result = WriteResult::WRITTEN;
    if (kind == SAVE_IMAGE) {
        const int w = view.last_pixel - view.first_pixel + 1;
        const auto needed = static_cast<uint64_t>(int64_t{w} * (view.last_line - view.first_line + 1));
        ui::show_text_cursor(false);
        if (needed > free_bytes) {
            show_and_wait("Insufficient space on disk !", row);
            return;
        }
        ui::put_text(0, SAVING_BANNER, row, TEXT_COLUMN, FIELD, BANNER_ATTR);
        write_image_file(items.store, name, items.header_text, items.line_buffer, view, w, items.dimensions, result);
    } else if (kind == SAVE_LUT) {
        if (free_bytes <= formats::LUT_FILE_BYTES) {
            show_and_wait("Insufficient space on disk !", row);
            return;
        }
        write_whole_file(name, items.LUT, result);
    } else {
        if (free_bytes <= formats::PALETTE_FILE_BYTES) {
            show_and_wait("Insufficient space on disk !", row);
            return;
        }
        formats::PaletteFileBytes bytes{};
        formats::palette_to_bytes(items.palette, bytes);
        write_whole_file(name, bytes, result);
    }
    report(result, row);
}

}  // namespace image
