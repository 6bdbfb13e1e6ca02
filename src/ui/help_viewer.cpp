// The help viewer: a page of the help file in a window of 20 rows that scrolls
// without end in both directions.
#include <array>
#include <cassert>
#include <cstdint>

#include "ui/dialog.h"
#include "ui/help.h"

namespace ui {

namespace {

// The file the program opened for its help screens, if any. With the PC the
// screen primitives draw on, it is the toolkit's one current context: the shell
// makes it current with open_help_file, and every help screen reads it.
HelpFile* open_help = nullptr;

constexpr int MAX_PAGE_LINES = 50;
constexpr int WINDOW_TOP = 2;
constexpr int WINDOW_BOTTOM = 21;
constexpr int WINDOW_ROWS = WINDOW_BOTTOM - WINDOW_TOP + 1;
constexpr int TEXT_COLUMN = 3;
constexpr int HINT_ROW = 23;
constexpr AttrWord HELP_ATTR = 0x011F;
// The 75th character of a line stands at column 77, outside this region, so it
// does not scroll; the help source keeps lines to 74 characters.
constexpr TextRegion SCROLL_REGION{WINDOW_TOP, 1, WINDOW_BOTTOM, 76};

using HelpLine = std::array<uint8_t, HELP_RECORD_BYTES>;

bool read_record(int record, HelpLine& line) {
    if (open_help == nullptr || !open_help->file.is_open()) return false;
    pc::DosFile& file = open_help->file;
    if (file.seek(int64_t{record - 1} * HELP_RECORD_BYTES, pc::SeekFrom::START) != pc::DosError::NONE) {
        return false;
    }
    size_t got = 0;
    return file.read(line, got) == pc::DosError::NONE && got == line.size();
}

// Line number (from 1) of the page, or blanks where the window has run past the text.
void write_line(const std::array<HelpLine, MAX_PAGE_LINES>& lines, int n, int number, int row) {
    std::string_view text;
    if (number >= 1 && number <= n) {
        text = std::string_view(reinterpret_cast<const char*>(lines[static_cast<size_t>(number - 1)].data()),
                                HELP_RECORD_BYTES);
    }
    put_text(TextCursor::STAYS, text, row, TEXT_COLUMN, HELP_SHOWN_CHARACTERS, HELP_ATTR);
}

}  // namespace

HelpFile::~HelpFile() {
    if (open_help == this) open_help = nullptr;
}

bool open_help_file(pc::Dos& dos, std::string_view dos_name, HelpFile& help_file) {
    close_help_file(help_file);
    if (dos.open(dos_name, pc::OpenMode::READ, help_file.file) != pc::DosError::NONE) return false;
    open_help = &help_file;
    return true;
}

void close_help_file(HelpFile& help_file) {
    if (help_file.file.is_open()) (void)help_file.file.close();
    help_file.file = pc::DosFile{};
    if (open_help == &help_file) open_help = nullptr;
}

void show_help_page(int page) {
    assert(page >= 1 && page <= HELP_PAGES && "the page is in the table");
    const HelpPageRange range = HELP_PAGE_TABLE[static_cast<size_t>(page - 1)];
    const int n = range.last - range.first + 1;
    assert(n <= MAX_PAGE_LINES && "the page fits the viewer");

    std::array<HelpLine, MAX_PAGE_LINES> lines{};
    for (int i = 0; i < n; ++i) {
        // A page that cannot be read shows nothing: the caller's screen comes back as it was.
        if (!read_record(range.first + i, lines[static_cast<size_t>(i)])) return;
    }

    int top = 1;
    int bottom = n < WINDOW_ROWS ? n : WINDOW_ROWS;
    for (int i = 1; i <= bottom; ++i) write_line(lines, n, i, WINDOW_TOP + i - 1);
    put_text(TextCursor::AFTER_TEXT, "Press Esc key to continue", HINT_ROW, TEXT_COLUMN, 25, HELP_ATTR);
    if (n > WINDOW_ROWS)
        put_text(TextCursor::AFTER_TEXT, "Scroll text using \x18 \x19 keys", HINT_ROW, 51, 26, HELP_ATTR);

    // Top and bottom keep counting past either end, so the text comes back when scrolled back.
    for (;;) {
        const int key = read_key(KeyFilter::HELP_VIEWER);
        if (key == KEY_ESC) return;
        if (key == KEY_DOWN) {
            scroll_text_up(0x1F, SCROLL_REGION);
            ++top;
            ++bottom;
            write_line(lines, n, bottom, WINDOW_BOTTOM);
        } else if (key == KEY_UP) {
            scroll_text_down(0x1F, SCROLL_REGION);
            --top;
            --bottom;
            write_line(lines, n, top, WINDOW_TOP);
        }
    }
}

}  // namespace ui
