// The help file: 80-byte records read by number. A page the file does not hold
// whole shows nothing; one it holds shows its first line and the hint.
#include <string_view>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "ui/dialog.h"
#include "ui/help.h"

namespace fuzz {

// Tries every page on one machine with one open file. Whether a page must appear is worked out
// from the input's size alone, and the screen is then compared with that.
std::string help_file_target(std::span<const uint8_t> input) {
    clear_private_folder();
    write_private_file("H.HLP", input);
    FuzzPc pc;
    ui::HelpFile help_file;
    if (!ui::open_help_file(pc.machine.dos, "C:H.HLP", help_file)) return "the help file did not open";
    for (int page = 1; page <= ui::HELP_PAGES; ++page) {
        const ui::HelpPageRange range = ui::HELP_PAGE_TABLE[static_cast<size_t>(page - 1)];
        // A mark where the hint goes, so that a page drawn or not shows.
        ui::put_text(ui::TextCursor::STAYS, "unread", 23, 3, 25, 0x011F);
        // Esc comes last, so a page that is shown gets the movement keys first and then its way
        // out.
        for (const char* key : {"Down", "Up", "Enter", "Esc"}) pc.press(key);
        const int end = run_until_end([&] { ui::show_help_page(page); });
        const std::string number = std::to_string(page);
        // A page counts as held only if its last record is complete. With 80-byte records, a page
        // ending at record 7 needs 560 bytes; the ragged seed has 559.
        const bool whole = input.size() >= static_cast<size_t>(range.last) * ui::HELP_RECORD_BYTES;
        // The same row, column and width as the mark above, so this reads either the mark or the
        // 25 characters of the hint.
        const std::string hint = pc.row_text(23, 1).substr(3, 25);
        if (!whole) {
            if (end != RETURNED) return "page " + number + " past the end of the file waited for a key";
            if (hint.substr(0, 6) != "unread") return "page " + number + " past the end of the file was drawn";
            // A page that is not drawn leaves its four keys unread; they would otherwise answer
            // the next page.
            pc.machine.keyboard.clear();
            continue;
        }
        if (end != RETURNED) return "page " + number + " did not end at Esc";
        if (hint != "Press Esc key to continue") return "page " + number + " showed no hint";
        // Records count from 1: record 3 starts at byte 160.
        const size_t first = static_cast<size_t>(range.first - 1) * ui::HELP_RECORD_BYTES;
        const std::string shown = pc.row_text(2, 1).substr(3, ui::HELP_SHOWN_CHARACTERS);
        // The cast matters where char is signed: byte 0xE9 would be -23 on one side and 233 on the
        // other.
        if (!std::equal(shown.begin(), shown.end(), input.begin() + static_cast<std::ptrdiff_t>(first),
                        [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; })) {
            return "page " + number + " does not show its first record";
        }
    }
    return {};
}

std::vector<Bytes> help_file_seeds() {
    // Each record carries its own number, so a page read from the wrong place shows a different
    // text.
    Bytes full(665 * 80, ' ');
    for (size_t record = 0; record < 665; ++record) {
        const std::string text = "record " + std::to_string(record + 1);
        std::copy(text.begin(), text.end(), full.begin() + static_cast<std::ptrdiff_t>(record * 80));
        full[record * 80 + 78] = '\r';
        full[record * 80 + 79] = '\n';
    }
    const Bytes short_file(full.begin(), full.begin() + 40 * 80);
    const Bytes ragged(full.begin(), full.begin() + 7 * 80 - 1);
    return {full, short_file, ragged, Bytes{}};
}

}  // namespace fuzz
