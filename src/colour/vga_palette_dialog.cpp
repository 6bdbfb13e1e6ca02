// The 256-colour palette file: 1,024 bytes, the 256 colour-table entries as
// little-endian 0x00BBGGRR values. No header; any other size is refused.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "colour/vga_256_command.h"
#include "image/image_reader.h"
#include "ui/dialog.h"
#include "ui/file_not_found.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace colour {

namespace {

constexpr int PALETTE_FILE_BYTES = 1024;
constexpr int ROW = 18;
constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int FIELD = 46;
constexpr int NAME_START_COLUMN = 41;
constexpr int NAME_END_COLUMN = 62;  // exclusive: 21 characters
constexpr ui::AttrWord BOX_ATTR = 0x2E;

enum class Typed { NAME, CANCELLED, BLANK };

Typed ask_name(std::string& name) {
    ui::put_text(ui::TextCursor::STAYS, "Enter palette filename:", ROW, TEXT_COLUMN, FIELD, BOX_ATTR);
    std::array<char, NAME_END_COLUMN - NAME_START_COLUMN> typed{};
    ui::read_field(NAME_START_COLUMN, ROW, NAME_END_COLUMN, BOX_ATTR, typed);
    if (typed[0] == ui::KEY_ESC) return Typed::CANCELLED;
    if (typed[0] == ' ') return Typed::BLANK;
    std::string_view text(typed.data(), typed.size());
    name = std::string(text.substr(0, text.find_last_not_of(' ') + 1));
    return Typed::NAME;
}

// Asked once, its answer read at the field's end: only Y or y tries again.
bool try_again_after_missing_file() {
    return ui::ask_file_not_found(ui::YesNoQuestion{
                                      .text = ui::FILE_NOT_FOUND_QUESTION,
                                      .row = ROW,
                                      .column = TEXT_COLUMN,
                                      .length = FIELD,
                                      .answer_column = 62,
                                      .other_keys_mean_no = true,
                                  })
        .yes;
}

bool try_again_after_wrong_size() {
    const ui::YesNoQuestion question{
        .text = "Illegal file size - try again [y/n] ?",
        .row = ROW,
        .column = TEXT_COLUMN,
        .length = FIELD,
        .answer_column = 60,
        .esc_means_no = true,
        .please_answer = true,
        .please_answer_column = 52,
    };
    return ui::ask_yes_no(question).yes;
}

void read_palette_file(pc::Dos& dos, const std::string& name, VgaPalette& vga_palette) {
    // Entries the file does not deliver keep their colour: a read error after
    // the size test is not reported, and what was read is used.
    std::array<uint8_t, PALETTE_FILE_BYTES> bytes{};
    for (size_t k = 0; k < vga_palette.size(); ++k) {
        for (size_t i = 0; i < 4; ++i) bytes[4 * k + i] = static_cast<uint8_t>(vga_palette[k] >> (8 * i));
    }
    pc::DosFile file;
    if (dos.open(name, pc::OpenMode::READ, file) == pc::DosError::NONE) {
        size_t got = 0;
        file.read(bytes, got);
        file.close();
    }
    for (size_t k = 0; k < vga_palette.size(); ++k) {
        vga_palette[k] = uint32_t{bytes[4 * k]} | uint32_t{bytes[4 * k + 1]} << 8 | uint32_t{bytes[4 * k + 2]} << 16 |
                         uint32_t{bytes[4 * k + 3]} << 24;
    }
}

}  // namespace

bool load_vga_palette(pc::Dos& dos, VgaPalette& vga_palette) {
    for (;;) {
        std::string name;
        const Typed typed = ask_name(name);
        if (typed == Typed::CANCELLED) return false;
        // Nothing typed: the colour table in memory.
        if (typed == Typed::BLANK) return true;
        if (!dos.file_exists(name)) {
            if (try_again_after_missing_file()) continue;
            return false;
        }
        if (!image::check_file_size(dos, name, PALETTE_FILE_BYTES).done()) {
            if (try_again_after_wrong_size()) continue;
            return false;
        }
        read_palette_file(dos, name, vga_palette);
        return true;
    }
}

}  // namespace colour
