// Builds the help file from its readable source.
//
//   help_build SOURCE OUTPUT
//
// The source is UTF-8 text. "@page N" starts page N (1 ... 67, in order); every
// line up to the next directive is one record of that page, blank lines
// included. "@unshown" starts the one record that lies between page N and page
// N + 1: exactly one line follows it. Lines before "@page 1" that start with
// "#" are comments; after the last page only empty lines may follow. Any other
// line starting with "@" is taken for a mistyped directive.
//
// The output is 665 records of 80 bytes: each line in code page 437, padded with
// blanks. Every page must have exactly the records of the page table, and no line
// may be longer than 74 characters: the viewer scrolls columns 1-76 and shows a
// line from column 3, so a 75th character would stay put while the text moves.
// On any fault the tool names each one as "SOURCE:LINE: what is wrong" and writes
// nothing.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display_facts/cp437.h"
#include "ui/help_pages.h"

namespace {

constexpr size_t MAX_LINE_CHARACTERS = 74;

using Record = std::array<uint8_t, ui::HELP_RECORD_BYTES>;

struct SourceLine {
    int number = 0;  // from 1
    std::string text;
};

class Problems {
public:
    explicit Problems(std::string source) : source_(std::move(source)) {}
    void report(int line, const std::string& what) {
        std::fprintf(stderr, "%s:%d: %s\n", source_.c_str(), line, what.c_str());
        ++count_;
    }
    int count() const { return count_; }

private:
    std::string source_;
    int count_ = 0;
};

// Decodes UTF-8 into code points; false at the first malformed sequence.
bool decode_utf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t u = 0;
        if (lead < 0x80) {
            u = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            u = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            u = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            u = lead & 0x07u;
        } else {
            return false;
        }
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            u = (u << 6) | (next & 0x3Fu);
        }
        constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        if (u < SMALLEST[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        out.push_back(u);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// The line as a record, or nothing (with the faults reported).
std::optional<Record> to_record(const SourceLine& line, Problems& problems) {
    std::vector<char32_t> characters;
    if (!decode_utf8(line.text, characters)) {
        problems.report(line.number, "the line is not valid UTF-8");
        return std::nullopt;
    }
    bool good = true;
    if (characters.size() > MAX_LINE_CHARACTERS) {
        problems.report(line.number, "the line has " + std::to_string(characters.size()) + " characters, at most " +
                                         std::to_string(MAX_LINE_CHARACTERS) + " fit the help window");
        good = false;
    }
    Record record;
    record.fill(' ');
    for (size_t i = 0; i < characters.size(); ++i) {
        const int byte = characters[i] == 0 ? -1 : pc::cp437_from_unicode(characters[i]);
        if (byte < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(characters[i]));
            problems.report(line.number, std::string("character ") + code + " has no code page 437 byte");
            good = false;
        } else if (i < record.size()) {
            record[i] = static_cast<uint8_t>(byte);
        }
    }
    if (!good) return std::nullopt;
    return record;
}

enum class DirectiveKind { NONE, PAGE, UNSHOWN, UNKNOWN };

struct Directive {
    DirectiveKind kind = DirectiveKind::NONE;
    int page = 0;  // of "@page N"; 0 when N is not a number
};

Directive parse_directive(std::string_view text) {
    if (text.empty() || text[0] != '@') return {};
    if (text == "@unshown") return {DirectiveKind::UNSHOWN, 0};
    constexpr std::string_view PAGE = "@page ";
    if (text.substr(0, PAGE.size()) != PAGE) return {DirectiveKind::UNKNOWN, 0};
    std::string_view digits = text.substr(PAGE.size());
    if (digits.empty() || digits.size() > 3) return {DirectiveKind::PAGE, 0};
    int page = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return {DirectiveKind::PAGE, 0};
        page = page * 10 + (c - '0');
    }
    return {DirectiveKind::PAGE, page};
}

bool read_source(const char* path, std::vector<SourceLine>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back({++number, text});
    }
    return !in.bad();
}

// A page or the unshown record after it, as the source gave it.
struct Section {
    int directive_line = 0;
    std::vector<SourceLine> lines;
};

struct PageSource {
    Section page;
    std::optional<Section> unshown;
};

// Splits the source into pages; structural faults are reported.
void split_pages(const std::vector<SourceLine>& lines, std::vector<PageSource>& pages, Problems& problems) {
    Section* open = nullptr;  // the section lines go to
    for (const SourceLine& line : lines) {
        const Directive directive = parse_directive(line.text);
        switch (directive.kind) {
            case DirectiveKind::NONE:
                if (open != nullptr) {
                    open->lines.push_back(line);
                } else if (!line.text.empty() && line.text[0] != '#') {
                    problems.report(line.number, "text before @page 1 (comments start with #)");
                }
                break;
            case DirectiveKind::UNKNOWN:
                problems.report(line.number, "unknown directive \"" + line.text + "\"");
                break;
            case DirectiveKind::UNSHOWN:
                if (pages.empty()) {
                    problems.report(line.number, "@unshown before @page 1");
                } else if (pages.back().unshown) {
                    problems.report(line.number, "a second @unshown after page " + std::to_string(pages.size()));
                } else {
                    pages.back().unshown = Section{line.number, {}};
                    open = &*pages.back().unshown;
                }
                break;
            case DirectiveKind::PAGE: {
                const int expected = static_cast<int>(pages.size()) + 1;
                if (directive.page != expected) {
                    problems.report(line.number,
                                    "\"" + line.text + "\" where @page " + std::to_string(expected) + " is due");
                }
                if (expected > ui::HELP_PAGES) {
                    problems.report(line.number, "the help file has only " + std::to_string(ui::HELP_PAGES) + " pages");
                    open = nullptr;
                    break;
                }
                pages.push_back({Section{line.number, {}}, std::nullopt});
                open = &pages.back().page;
                break;
            }
        }
    }
}

// Checks the pages against the page table and lays their records out.
void lay_out(const std::vector<PageSource>& pages, int last_line, std::vector<Record>& records, Problems& problems) {
    Record blank;
    blank.fill(' ');
    records.assign(ui::HELP_RECORDS, blank);
    auto place = [&](int record_number, const SourceLine& line) {
        if (auto record = to_record(line, problems)) records[static_cast<size_t>(record_number - 1)] = *record;
    };

    for (size_t index = 0; index < pages.size(); ++index) {
        const PageSource& source = pages[index];
        const int page = static_cast<int>(index) + 1;
        const ui::HelpPageRange range = ui::HELP_PAGE_TABLE[index];
        const size_t wanted = static_cast<size_t>(range.last - range.first + 1);
        std::vector<SourceLine> lines = source.page.lines;
        const bool last_page = page == ui::HELP_PAGES;
        if (last_page) {
            // Only empty lines may follow the last page's records.
            for (size_t i = wanted; i < lines.size(); ++i) {
                if (!lines[i].text.empty()) {
                    problems.report(lines[i].number, "text after the last record of page " + std::to_string(page));
                    break;
                }
            }
            if (lines.size() > wanted) lines.resize(wanted);
        }
        if (lines.size() != wanted) {
            problems.report(source.page.directive_line, "page " + std::to_string(page) + " has " +
                                                            std::to_string(lines.size()) +
                                                            " records, the page table wants " + std::to_string(wanted));
        }
        for (size_t i = 0; i < lines.size() && i < wanted; ++i) place(range.first + static_cast<int>(i), lines[i]);

        if (last_page) {
            if (source.unshown) problems.report(source.unshown->directive_line, "@unshown after the last page");
            continue;
        }
        if (!source.unshown) {
            const int at = index + 1 < pages.size() ? pages[index + 1].page.directive_line : last_line;
            problems.report(at, "no @unshown record between page " + std::to_string(page) + " and page " +
                                    std::to_string(page + 1));
            continue;
        }
        if (source.unshown->lines.size() != 1) {
            problems.report(source.unshown->directive_line, "the unshown record after page " + std::to_string(page) +
                                                                " has " + std::to_string(source.unshown->lines.size()) +
                                                                " lines, it must have exactly 1");
        }
        if (!source.unshown->lines.empty()) place(range.last + 1, source.unshown->lines.front());
    }
    if (pages.size() < static_cast<size_t>(ui::HELP_PAGES)) {
        problems.report(last_line, "the help ends after page " + std::to_string(pages.size()) + ", it needs " +
                                       std::to_string(ui::HELP_PAGES) + " pages");
    }
}

bool write_records(const char* path, const std::vector<Record>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Record& record : records) {
        out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    out.close();
    return static_cast<bool>(out);
}

// The page table itself: consecutive pages with one unshown record between them.
constexpr bool table_is_consistent() {
    if (ui::HELP_PAGE_TABLE[0].first != 1) return false;
    for (size_t i = 0; i + 1 < ui::HELP_PAGE_TABLE.size(); ++i) {
        if (ui::HELP_PAGE_TABLE[i + 1].first != ui::HELP_PAGE_TABLE[i].last + 2) return false;
    }
    return ui::HELP_PAGE_TABLE.back().last == ui::HELP_RECORDS;
}
static_assert(table_is_consistent(), "the page table leaves exactly one record between pages");

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: help_build SOURCE OUTPUT\n");
        return 2;
    }
    std::vector<SourceLine> lines;
    if (!read_source(argv[1], lines)) {
        std::fprintf(stderr, "%s: cannot read the help source\n", argv[1]);
        return 1;
    }
    Problems problems(argv[1]);
    std::vector<PageSource> pages;
    split_pages(lines, pages, problems);
    std::vector<Record> records;
    lay_out(pages, lines.empty() ? 1 : lines.back().number, records, problems);
    if (problems.count() > 0) return 1;
    if (!write_records(argv[2], records)) {
        std::fprintf(stderr, "%s: cannot write the help file\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
