// The header-text editor: any keys, typed pairwise as (scan code, character).
// The text it must save is the editor's rule written out again: characters stored at
// the position, Backspace steps back without rubbing out, Enter stores a line
// feed, Ctrl-Z or the 503rd character saves, Esc keeps the old text.
#include <algorithm>
#include <memory>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "load_invariants.h"
#include "utils/header_text_command.h"

namespace fuzz {

namespace {

constexpr uint8_t CTRL_Z = 26;
constexpr uint8_t ESC = 27;

// The characters the console gives for the keys: an extended key (character 0)
// reads as 0 and then as its scan code.
std::vector<uint8_t> console_characters(std::span<const uint8_t> input) {
    std::vector<uint8_t> characters;
    for (size_t i = 0; i + 1 < input.size(); i += 2) {
        characters.push_back(input[i + 1]);
        if (input[i + 1] == 0) characters.push_back(input[i]);
    }
    characters.push_back(ESC);  // the key the target adds at the end
    return characters;
}

// The text the editor must leave, from the old one and the characters.
image::HeaderText expected_text(const image::HeaderText& old, const std::vector<uint8_t>& characters) {
    image::HeaderText buffer{};
    buffer.fill(' ');
    size_t p = 0;
    for (uint8_t ch : characters) {
        if (ch == CTRL_Z) {
            buffer[p] = CTRL_Z;
            return buffer;
        }
        if (ch == ESC) return old;
        if (ch == 8) {
            if (p > 0) --p;
            continue;
        }
        buffer[p++] = ch == 13 ? uint8_t{10} : ch;
        if (p == buffer.size()) return buffer;
    }
    return old;
}

}  // namespace

std::string header_text_target(std::span<const uint8_t> input) {
    auto targets = std::make_unique<LoadTargets>();
    fill_distinct_state(*targets);
    auto before = std::make_unique<LoadSnapshot>();
    take_snapshot(*targets, *before);
    FuzzPc pc;
    for (size_t i = 0; i + 1 < input.size(); i += 2) pc.machine.keyboard.push_key(pc::Key{input[i], input[i + 1]});
    pc.press("Esc");
    const int end = run_until_end([&] { utils::edit_header_text(targets->state.image.header_text); });
    const image::HeaderText expected = expected_text(before->state.image.header_text, console_characters(input));
    if (end != RETURNED) return "the editor ended the program with status " + std::to_string(end);
    if (targets->state.image.header_text != expected) return "the saved text is not the typed one";
    // The viewer prints whatever was saved.
    const int shown = run_until_end([&] { utils::show_header_text(targets->state.image.header_text); });
    if (shown != RETURNED) return "the viewer ended the program with status " + std::to_string(shown);
    targets->state.image.header_text = before->state.image.header_text;
    const std::string changed = differences_from(*targets, *before);
    return changed.empty() ? std::string() : "the editor changed more: " + changed;
}

std::vector<Bytes> header_text_seeds() {
    // P Q Enter R Ctrl-Z; P Q R Backspace Backspace Ctrl-Z; an arrow (extended); 503 letters; Esc.
    Bytes first{0x19, 'P', 0x10, 'Q', 0x1C, 13, 0x13, 'R', 0x2C, 26};
    Bytes rubbed{0x19, 'P', 0x10, 'Q', 0x13, 'R', 0x0E, 8, 0x0E, 8, 0x2C, 26};
    Bytes arrow{0x48, 0, 0x1E, 'a', 0x2C, 26};
    Bytes full;
    for (int i = 0; i < 503; ++i) full.insert(full.end(), {0x1E, static_cast<uint8_t>('a' + i % 26)});
    Bytes left{0x1E, 'a', 0x01, 27};
    return {first, rubbed, arrow, full, left, Bytes{}};
}

}  // namespace fuzz
