// "Load image.", "Load LUT.", "Load palette." and the multi-image command's first
// image: the name, the choice of format and the small files.
#include "image/load_dialog.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "image/file_names.h"
#include "image/image_reader.h"
#include "image/load_steps.h"
#include "ui/dialog.h"

namespace image {

namespace {

using namespace load_steps;

constexpr int PROMPT_FIELD = 46;
constexpr int NAME_END_COLUMN = 62;  // exclusive

Layout layout_for(LoadKind kind) {
    switch (kind) {
        case LoadKind::MULTI_IMAGE:
            return Layout{.kind = LoadKind::IMAGE, .box = 1, .prompt_row = MULTI_IMAGE_PROMPT_ROW, .multi_image = true};
        case LoadKind::LUT:
            return Layout{.kind = kind, .box = 2, .prompt_row = 8, .multi_image = false};
        case LoadKind::PALETTE:
            return Layout{.kind = kind, .box = 3, .prompt_row = 10, .multi_image = false};
        case LoadKind::IMAGE:
            break;
    }
    return Layout{.kind = LoadKind::IMAGE, .box = 1, .prompt_row = 6, .multi_image = false};
}

std::string_view first_extension(LoadKind kind) {
    if (kind == LoadKind::LUT) return EXT_LUT_READ;
    if (kind == LoadKind::PALETTE) return EXT_PALETTE_READ;
    return EXT_SEPARATE_HEADER;
}

// False when the name was cancelled with Esc.
bool ask_name(const Layout& layout, const LoadRequest& request, std::string& name) {
    // The field never holds more than a name: prompts that start it further left get no wider field.
    const int end_column = std::min(NAME_END_COLUMN, request.input_column + NAME_LENGTH);
    assert(request.input_column < end_column && "the name field lies left of column 62");
    for (;;) {
        ui::put_text(ui::TextCursor::STAYS, request.prompt, layout.prompt_row, TEXT_COLUMN, PROMPT_FIELD, BOX_ATTR);
        ui::show_text_cursor(true);
        std::array<char, NAME_LENGTH> typed{};
        ui::read_field(request.input_column, layout.prompt_row, end_column, BOX_ATTR, typed);
        if (typed[0] == ui::KEY_ESC) return false;
        // A name typed to the end of the field leaves no room for the extension.
        if (put_extension(std::span(typed).first(static_cast<size_t>(end_column - request.input_column)),
                          first_extension(layout.kind), name)) {
            return true;
        }
        ui::bell();
    }
}

// Reads a LUT or palette file of exactly `bytes.size()` bytes into bytes.
void load_small_file(pc::Dos& dos, const Layout& layout, const std::string& name, std::span<uint8_t> bytes,
                     bool& had_entry_flag, bool& has_file_header, int& answer, int& status) {
    // A file that cannot be opened for its size has no size to match.
    if (!check_file_size(dos, name, static_cast<int32_t>(bytes.size())).done()) {
        ask_try_again(layout, Question::ILLEGAL_SIZE, answer, status);
        return;
    }
    pc::DosFile file;
    if (dos.open(name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        has_file_header = had_entry_flag;
        show_load_error(layout, "open input file error");
        answer = ui::KEY_ESC;
        return;
    }
    // A file that shrank after the size test gives what it has; a read error
    // gives nothing, so that a LUT or palette is never half replaced.
    std::array<uint8_t, formats::LUT_FILE_BYTES> read_bytes{};
    size_t got = 0;
    if (file.read(std::span(read_bytes).first(bytes.size()), got) != pc::DosError::NONE) {
        has_file_header = had_entry_flag;
        show_load_error(layout, "open input file error");
        answer = ui::KEY_ESC;
        return;
    }
    std::copy_n(read_bytes.begin(), got, bytes.begin());
}

}  // namespace

void load_file(pc::Dos& dos, const LoadRequest& request, LoadItems& items, int& answer, int& status) {
    bool& has_file_header = items.image.has_file_header;
    HeaderText& header_text = items.image.header_text;
    ui::PaletteRecord& palette = items.display.palette;
    answer = 'Y';
    status = LOAD_FINISHED;
    bool had_file_header = has_file_header;
    has_file_header = false;
    const Layout layout = layout_for(request.kind);

    std::string name;
    if (!ask_name(layout, request, name)) {
        answer = ui::KEY_ESC;
        return;
    }

    ImageFilePlan plan;
    HeaderOutcome outcome = HeaderOutcome::REFUSED;
    if (dos.file_exists(name)) {
        if (layout.kind == LoadKind::LUT) {
            load_small_file(dos, layout, name, items.display.LUT.file_bytes(), had_file_header, has_file_header, answer,
                            status);
            return;
        }
        if (layout.kind == LoadKind::PALETTE) {
            formats::PaletteFileBytes bytes{};
            formats::palette_to_bytes(palette, bytes);
            load_small_file(dos, layout, name, bytes, had_file_header, has_file_header, answer, status);
            formats::palette_from_bytes(bytes, palette);
            return;
        }
        read_separate_header_file(dos, name, request.whole_image, header_text, plan, outcome);
    } else {
        // A LUT or palette is never taken from an image file of the same name.
        change_extension(name, EXT_IMAGE_READ);
        if (layout.kind != LoadKind::IMAGE || !dos.file_exists(name)) {
            ask_try_again(layout, Question::FILE_NOT_FOUND, answer, status);
            return;
        }
        has_file_header = true;
        read_embedded_header(dos, name, request.whole_image, header_text, plan, outcome);
    }

    switch (outcome) {
        case HeaderOutcome::RESTART:
            status = LOAD_TRY_AGAIN;
            return;
        case HeaderOutcome::REFUSED:
            ask_try_again(layout, Question::ILLEGAL_HEADER, answer, status);
            return;
        case HeaderOutcome::OPEN_FAILED:
            has_file_header = had_file_header;
            show_load_error(layout, "open input file error");
            answer = ui::KEY_ESC;
            return;
        case HeaderOutcome::ACCEPTED:
            break;
    }
    load_image_data(dos, layout, request, plan, items, answer, status);
    if (status == LOAD_FINISHED && answer == ui::KEY_ESC) has_file_header = had_file_header;
}

}  // namespace image
