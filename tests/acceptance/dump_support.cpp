/*
 * Turns the text form of a screen dump into a ScreenDump and cuts single cells back out of it.
 * parse_dump splits the content into lines, checks them against a fixed layout and stops at the
 * first deviation with a message. dump_cells then works on the text rows stored that way. These
 * rows are UTF-8, so both count code points and not bytes; rows and columns start at 0.
 */
#include <charconv>
#include <sstream>

#include "harness.h"

namespace acceptance {
namespace {

// Counts code points, so a row of 80 cells is 80 whatever its UTF-8 length.
int code_points(std::string_view text) {
    int count = 0;
    for (char c : text) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// two must hold at least two characters. Comparing end rejects a half-read pair: for "4g" the
// parser stops after the 4 and the result is false.
bool hex_byte(std::string_view two, uint8_t& out) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (ec != std::errc{} || end != two.data() + 2) return false;
    out = static_cast<uint8_t>(value);
    return true;
}

}  // namespace

// On false, error holds the reason and dump may already be partly filled, so it must not be used.
// On true, error is left untouched.
bool parse_dump(std::string_view content, ScreenDump& dump, std::string& error) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(content)};
    for (std::string line; std::getline(in, line);) {
        // getline removes only the line feed, so a dump with CRLF line ends would otherwise have
        // rows of 81 characters.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const size_t needed = 4 + 1 + DUMP_ROWS + 1 + DUMP_ROWS;  // head, "text", rows, "attributes", rows
    // The comma expression sets the message and then returns false. Lines beyond the needed number
    // are ignored.
    if (lines.size() < needed) return error = "dump has " + std::to_string(lines.size()) + " lines", false;

    // The four head lines form one stream, and a failed read blocks all later ones. A mode that is
    // not a number therefore leaves word at "mode" and is reported as a missing page line; the
    // last number has no successor, hence the fail() test.
    std::istringstream head(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]);
    std::string word;
    std::string shown;
    head >> word >> dump.mode;
    if (word != "mode") return error = "no mode line", false;
    head >> word >> dump.page;
    if (word != "page") return error = "no page line", false;
    head >> word >> dump.cursor_row >> dump.cursor_column >> shown;
    if (word != "cursor" || (shown != "shown" && shown != "hidden")) return error = "no cursor line", false;
    dump.cursor_shown = shown == "shown";
    head >> word >> dump.bells;
    if (word != "bells" || head.fail()) return error = "no bells line", false;
    if (lines[4] != "text") return error = "no text section", false;
    for (int r = 0; r < DUMP_ROWS; ++r) {
        dump.text[static_cast<size_t>(r)] = lines[static_cast<size_t>(5 + r)];
        if (code_points(dump.text[static_cast<size_t>(r)]) != DUMP_COLUMNS) {
            return error = "text row " + std::to_string(r) + " is not 80 characters", false;
        }
    }
    if (lines[5 + DUMP_ROWS] != "attributes") return error = "no attributes section", false;
    for (int r = 0; r < DUMP_ROWS; ++r) {
        const std::string& hex = lines[static_cast<size_t>(6 + DUMP_ROWS + r)];
        // Checked before the pairs are cut out, so every substr below has its two digits.
        if (hex.size() != 2 * DUMP_COLUMNS) return error = "attribute row " + std::to_string(r) + " is short", false;
        for (int c = 0; c < DUMP_COLUMNS; ++c) {
            if (!hex_byte(std::string_view(hex).substr(static_cast<size_t>(2 * c), 2),
                          dump.attributes[static_cast<size_t>(r)][static_cast<size_t>(c)])) {
                return error = "attribute row " + std::to_string(r) + " is not hex", false;
            }
        }
    }
    return true;
}

// In the row "aéb" the é takes bytes 1 and 2, so column 1 with count 1 gives begin 1 and end 3. A
// range that runs past the row is cut at its end, and a column beyond the row gives an empty
// string.
std::string dump_cells(const ScreenDump& dump, int row, int column, int count) {
    const std::string& text = dump.text[static_cast<size_t>(row)];
    size_t begin = text.size();
    size_t end = text.size();
    int cell = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // A cell starts at every byte that is not a UTF-8 continuation byte.
        if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (cell == column) begin = i;
        if (cell == column + count) {
            end = i;
            break;
        }
        ++cell;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string();
}

}  // namespace acceptance
