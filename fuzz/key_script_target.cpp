// Key scripts: a malformed script is refused with a line inside it; a good one
// gives events that stand for keys, lock toggles or named snapshots.
#include <algorithm>
#include <string_view>

#include "fuzz_targets.h"
#include "platform/headless/key_script.h"

namespace fuzz {

std::string key_script_target(std::span<const uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    const bool parsed = pc::parse_key_script(text, events, error);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!parsed) {
        if (error.line < 1 || error.line > lines) return "an error on line " + std::to_string(error.line);
        if (error.message.empty()) return "an error without a message";
    }
    for (const pc::ScriptEvent& event : events) {
        if (event.kind == pc::ScriptEventKind::SNAP && event.snap_name.empty()) return "a snapshot without a name";
    }
    // The same text parses the same way again: the parser keeps nothing between calls.
    std::vector<pc::ScriptEvent> again;
    pc::ScriptError error_again;
    if (pc::parse_key_script(text, again, error_again) != parsed || again.size() != events.size() ||
        error_again.line != error.line) {
        return "a second parse differs";
    }
    return {};
}

std::vector<Bytes> key_script_seeds() {
    const std::string_view scripts[] = {
        "<Enter> LANDRED <Enter> <Enter> # load\n<Down> <Enter> {snap:shot} <Esc>\n",
        "\"a \\\"quoted\\\" \\\\ text\" {caps} <F10> <Ctrl-Z> {scroll}\n",
        "<PgUp> <PgDn> <Home> <End> <Ins> <Del> <Tab> <Backspace> <Space> <Left> <Right> <Up>",
        "<Nope> {snap:} \"unterminated",
        "{caps {snap:x}} < > <<Enter>>",
    };
    std::vector<Bytes> seeds;
    for (std::string_view script : scripts) seeds.emplace_back(script.begin(), script.end());
    return seeds;
}

const FuzzTarget* find_fuzz_target(std::string_view name) {
    for (const FuzzTarget& target : FUZZ_TARGETS) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

}  // namespace fuzz
