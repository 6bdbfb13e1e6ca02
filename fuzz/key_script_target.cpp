// Key scripts: a malformed script is refused with a line inside it; a good one
// gives events that stand for keys, lock toggles or named snapshots. A second
// parse gives the same events, and so does the script read as a stream.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "fuzz_targets.h"
#include "platform/headless/key_script.h"
#include "platform/headless/key_script_stream.h"

namespace fuzz {

namespace {

bool same_event(const pc::ScriptEvent& a, const pc::ScriptEvent& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case pc::ScriptEventKind::KEY:
            return a.key.scan == b.key.scan && a.key.ch == b.key.ch;
        case pc::ScriptEventKind::TOGGLE:
            return a.lock == b.lock;
        case pc::ScriptEventKind::SNAP:
            break;
        case pc::ScriptEventKind::SHAPE:
            return a.shape == b.shape;
    }
    return a.snap_name == b.snap_name;
}

bool same_events(const std::vector<pc::ScriptEvent>& a, const std::vector<pc::ScriptEvent>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_event);
}

// The script read a piece at a time, as a headless run reads standard input.
std::string compare_with_stream(std::string_view text, bool parsed, const std::vector<pc::ScriptEvent>& events,
                                const pc::ScriptError& error) {
    std::string copy(text);
    std::FILE* file = copy.empty() ? nullptr : ::fmemopen(copy.data(), copy.size(), "rb");
    if (file == nullptr) return {};
    pc::KeyScriptStream stream;
    stream.read_from(file);
    std::vector<pc::ScriptEvent> streamed;
    pc::ScriptEvent event;
    pc::ScriptError stream_error;
    while (stream.next(event, stream_error)) streamed.push_back(event);
    std::fclose(file);
    if (stream_error.message.empty() != parsed) return "the stream and the whole parse disagree on the script";
    if (!parsed) {
        if (stream_error.line != error.line || stream_error.message != error.message) {
            return "the stream reports another error than the whole parse";
        }
        // The stream drops the events of the piece that holds the error.
        if (streamed.size() > events.size() ||
            !std::equal(streamed.begin(), streamed.end(), events.begin(), same_event)) {
            return "the stream's events before the error differ";
        }
        return {};
    }
    return same_events(streamed, events) ? std::string() : "the stream gives other events";
}

}  // namespace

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
    if (pc::parse_key_script(text, again, error_again) != parsed || !same_events(again, events) ||
        error_again.line != error.line || error_again.message != error.message) {
        return "a second parse differs";
    }
    return compare_with_stream(text, parsed, events, error);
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
