/*
 * Turns the text of a key script into a list of events, and reads such a script from a file or
 * standard input. The parser walks the text once with a single position, picks a reader by the
 * first character of each token and stops at the first error. KeyScriptStream cuts its input by
 * the same token rules and hands each piece to parse_key_script, so a change to the tokens here
 * has to be made in read_piece as well.
 */
#include "platform/headless/key_script.h"

#include <cstdio>
#include <optional>

#include "display_facts/cp437.h"
#include "platform/common/snapshot_files.h"
#include "platform/common/utf8.h"
#include "platform/key_codes.h"

namespace pc {
namespace {

// Compares plain characters, so a byte of a multi-byte UTF-8 character never counts as a blank,
// whatever the sign of char.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Holds a view and two references, so the text, the event list and the error must outlive it.
// Methods returning bool give false only after fail has filled the error.
class Parser {
public:
    Parser(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error)
        : text_(text), events_(events), error_(error) {}

    bool run() {
        for (;;) {
            if (!skip_blanks_and_comments()) return false;
            if (pos_ >= text_.size()) return true;
            char c = text_[pos_];
            // Each reader starts with pos_ on the token's first character and leaves it just past
            // the token, which is what moves this loop on. A bare word takes at least one
            // character, as blanks, '#' and the three opening characters never reach it.
            bool ok = c == '<' ? named_key_token() : c == '{' ? brace_token() : c == '"' ? quoted_token() : bare_word();
            if (!ok) return false;
        }
    }

private:
    // False after an error.
    bool skip_blanks_and_comments() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '#') {
                // A comment types nothing, but it is text of the script all the same.
                while (pos_ < text_.size() && text_[pos_] != '\n') {
                    char32_t code_point = 0;
                    if (!decode_utf8(text_, pos_, code_point)) return fail("the script is not valid UTF-8");
                }
            } else if (is_blank(c)) {
                if (c == '\n') ++line_;
                ++pos_;
            } else {
                return true;
            }
        }
        return true;
    }

    bool fail(std::string message) {
        error_.line = line_;
        error_.message = std::move(message);
        return false;
    }

    void push_key(Key key) {
        ScriptEvent event;
        event.key = key;
        event.line = line_;
        events_.push_back(event);
    }

    // A typed character: ASCII through the US layout, other code page 437
    // characters as the keypad would enter them (no scan code).
    bool type_character(std::string_view text, size_t& pos) {
        // Decoding moves pos past the character, so its start is kept to quote it in the error. As
        // an example, é is U+00E9 and byte 0x82 in code page 437, which gives Key{0, 0x82}.
        size_t start = pos;
        char32_t code_point = 0;
        if (!decode_utf8(text, pos, code_point)) return fail("the script is not valid UTF-8");
        if (code_point < 0x80) {
            auto key = key_for_character(static_cast<char>(code_point));
            if (!key) return fail("no key types the character code " + std::to_string(code_point));
            push_key(*key);
            return true;
        }
        int byte = cp437_from_unicode(code_point);
        if (byte < 0) return fail("\"" + std::string(text.substr(start, pos - start)) + "\" is not in code page 437");
        push_key(Key{0, static_cast<uint8_t>(byte)});
        return true;
    }

    // Reads up to the closing character on the same token; false if a blank or
    // the end comes first.
    bool closed_token(char closing, std::string_view& inside) {
        // pos_ stands on the opening character. For <F1> at position 0, start is 1, end stops at
        // 3, inside is "F1" and pos_ becomes 4. A line end is a blank and ends the search, so
        // line_ needs no counting here.
        size_t start = pos_ + 1;
        size_t end = start;
        while (end < text_.size() && text_[end] != closing && !is_blank(text_[end])) {
            char32_t code_point = 0;
            if (!decode_utf8(text_, end, code_point)) return fail("the script is not valid UTF-8");
        }
        if (end >= text_.size() || text_[end] != closing) {
            // Shows at most 20 bytes, however long the unclosed token is.
            size_t shown = end - pos_ > 20 ? 20 : end - pos_;
            return fail("unclosed \"" + std::string(text_.substr(pos_, shown)) + "\" (type a lone \"" + text_[pos_] +
                        "\" in quotes)");
        }
        inside = text_.substr(start, end - start);
        pos_ = end + 1;
        return true;
    }

    bool named_key_token() {
        std::string_view name;
        if (!closed_token('>', name)) return false;
        auto key = named_key(name);
        if (!key) return fail("unknown key <" + std::string(name) + ">");
        push_key(*key);
        return true;
    }

    bool brace_token() {
        std::string_view inside;
        if (!closed_token('}', inside)) return false;
        ScriptEvent event;
        event.line = line_;
        constexpr std::string_view SNAP = "snap:";
        constexpr std::string_view SHAPE = "png-shape:";
        if (inside == "caps" || inside == "scroll") {
            event.kind = ScriptEventKind::TOGGLE;
            event.lock = inside == "caps" ? Lock::CAPS : Lock::SCROLL;
        } else if (inside.starts_with(SNAP) && inside.size() > SNAP.size()) {
            event.kind = ScriptEventKind::SNAP;
            event.snap_name = std::string(inside.substr(SNAP.size()));
            // A script played from a lab folder must not reach the user's other files.
            if (!is_plain_snapshot_name(event.snap_name)) {
                return fail("{snap:" + event.snap_name +
                            "}: a snapshot is named by a plain name in the folder of the run or one below it");
            }
        } else if (inside.starts_with(SHAPE)) {
            const std::string_view shape = inside.substr(SHAPE.size());
            if (shape != "screen" && shape != "4:3")
                return fail("{png-shape:...} is {png-shape:screen} or {png-shape:4:3}");
            event.kind = ScriptEventKind::SHAPE;
            event.shape = shape == "4:3" ? PictureShape::MONITOR : PictureShape::SCREEN;
        } else {
            return fail("unknown {" + std::string(inside) +
                        "} (known: {caps}, {scroll}, {snap:NAME}, {png-shape:screen|4:3})");
        }
        events_.push_back(event);
        return true;
    }

    bool quoted_token() {
        int opening_line = line_;
        ++pos_;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                // A backslash that ends the text gets '\0' here and fails as a bad escape, not as
                // a missing quote.
                char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
                if (next != '"' && next != '\\') return fail("in quotes only \\\" and \\\\ are escapes");
                // Steps over the backslash only; the escaped character is then typed below like
                // any other.
                ++pos_;
            }
            if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
                ++pos_;  // a line end of a CR LF file is one Enter
                continue;
            }
            if (text_[pos_] == '\n') ++line_;
            if (!type_character(text_, pos_)) return false;
        }
        line_ = opening_line;
        // KeyScriptStream compares the message with this constant to find the line to report, so
        // the wording must come from it unchanged.
        return fail(std::string(NO_CLOSING_QUOTE));
    }

    bool bare_word() {
        // A '#' ends the word without a blank before it: ab#c types a and b, and the rest is a
        // comment.
        while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != '#') {
            char c = text_[pos_];
            // A key name or lock glued to a word is almost always a missing blank.
            if (c == '<' || c == '{' || c == '"') {
                return fail(std::string("\"") + c + "\" inside a word: put a blank before it, or quote the text");
            }
            if (!type_character(text_, pos_)) return false;
        }
        return true;
    }

    std::string_view text_;
    std::vector<ScriptEvent>& events_;
    ScriptError& error_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// Lines count from 1 within the text passed in; the stream adds its own offset to them. Empty
// text, or text of blanks and comments, succeeds with no events.
bool parse_key_script(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error) {
    events.clear();
    error = ScriptError{};
    Parser parser(text, events, error);
    return parser.run();
}

bool read_key_script_file(const std::string& path, std::string& text, std::string& message) {
    text.clear();
    bool from_stdin = path == "-";
    // Binary mode keeps CR LF pairs as they are in the file; quoted_token folds them itself.
    std::FILE* file = from_stdin ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        message = "cannot open the key script " + path;
        return false;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // fread gives 0 both at the end and on an error, and the error flag must be read before
    // fclose. After a failure, text may hold the part read so far.
    bool failed = std::ferror(file) != 0;
    if (!from_stdin) std::fclose(file);
    if (failed) {
        message = "cannot read the key script " + path;
        return false;
    }
    return true;
}

}  // namespace pc
