#include "platform/common/key_script_writer.h"

#include <array>
#include <cstddef>

#include "display_facts/cp437.h"
#include "platform/common/utf8.h"
#include "platform/key_codes.h"

namespace pc {
namespace {

// Keys that carry a character type text: the program reads only the character of them.
bool types_text(Key key) {
    if (key.ch >= 0x20 && key.ch < 0x7F) return true;
    // 0xE0 with a scan code is a grey key of an enhanced keyboard, not a character.
    return key.ch >= 0x80 && !(key.ch == 0xE0 && key.scan != 0);
}

// The character control keys (Enter, Esc, Ctrl+letters) by their character alone,
// for keys that came from another key position than the US one.
std::string name_by_character(uint8_t ch) {
    constexpr std::array<std::string_view, 4> CONTROL_NAMES{"Enter", "Esc", "Tab", "Backspace"};
    for (std::string_view name : CONTROL_NAMES) {
        if (named_key(name)->ch == ch) return std::string(name);
    }
    if (ch >= 1 && ch <= 26) return std::string("Ctrl-") + static_cast<char>('A' + ch - 1);
    return "";
}

bool needs_quotes(char c) {
    return c == ' ' || c == '<' || c == '{' || c == '"' || c == '#';
}

}  // namespace

void KeyScriptLine::add_token(std::string_view token) {
    end_text();
    if (!tokens_.empty()) tokens_ += ' ';
    tokens_ += token;
}

bool KeyScriptLine::add_key(Key key) {
    if (types_text(key)) {
        text_ += static_cast<char>(key.ch);
        return true;
    }
    std::string name = key_name(key);
    if (name.empty() && key.ch != 0) name = name_by_character(key.ch);
    if (name.empty()) return false;
    add_token("<" + name + ">");
    return true;
}

void KeyScriptLine::add_toggle(Lock lock) {
    add_token(lock == Lock::CAPS ? "{caps}" : "{scroll}");
}

void KeyScriptLine::add_snap(std::string_view name) {
    add_token("{snap:" + std::string(name) + "}");
}

void KeyScriptLine::add_shape(PictureShape shape) {
    end_text();
    add_token(shape == PictureShape::MONITOR ? "{png-shape:4:3}" : "{png-shape:screen}");
}

void KeyScriptLine::end_text() {
    if (text_.empty()) return;
    std::string text;
    text.swap(text_);
    // Blanks at either end read better as the Space key of a menu.
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    std::string word;
    if (first != std::string::npos) {
        bool quoted = false;
        for (size_t i = first; i <= last; ++i) quoted = quoted || needs_quotes(text[i]);
        if (quoted) word += '"';
        for (size_t i = first; i <= last; ++i) {
            auto byte = static_cast<uint8_t>(text[i]);
            if (quoted && (byte == '"' || byte == '\\')) word += '\\';
            if (byte < 0x80) {
                word += static_cast<char>(byte);
            } else {
                append_utf8(CP437_UNICODE[byte], word);
            }
        }
        if (quoted) word += '"';
    } else {
        first = last = text.size();
    }
    auto append = [this](std::string_view token) {
        if (!tokens_.empty()) tokens_ += ' ';
        tokens_ += token;
    };
    for (size_t i = 0; i < first; ++i) append("<Space>");
    if (!word.empty()) append(word);
    for (size_t i = last + 1; i < text.size() && first != text.size(); ++i) append("<Space>");
}

std::string KeyScriptLine::take(std::string_view note) {
    end_text();
    std::string line;
    line.swap(tokens_);
    if (!note.empty()) {
        if (!line.empty()) line += "  ";
        line += "# ";
        line += note;
    }
    line += '\n';
    return line;
}

}  // namespace pc
