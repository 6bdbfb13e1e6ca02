// A key script read as it arrives: a piece at a time, cut at a line end or a
// blank outside quoted text and comments, so that a run starts at once and an
// endless script (`yes '<Down>' | sparn --headless --keys -`) runs in bounded
// memory while its keys come.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/headless/key_script.h"

namespace pc {

// A piece is cut at the first blank after this many bytes, or at a line end.
inline constexpr size_t KEY_SCRIPT_PIECE_BYTES = 4096;
// A piece never grows beyond this: quoted text longer than it is taken as
// unclosed, and a word as long is cut in two.
inline constexpr size_t MAX_KEY_SCRIPT_PIECE_BYTES = size_t{1} << 20;

class KeyScriptStream {
public:
    KeyScriptStream() = default;
    KeyScriptStream(const KeyScriptStream&) = delete;
    KeyScriptStream& operator=(const KeyScriptStream&) = delete;
    ~KeyScriptStream();

    // Opens a script file ("-" is standard input); false with a message when it cannot.
    bool open(const std::string& path, std::string& message);
    // Reads from a stream the caller keeps open.
    void read_from(std::FILE* file);

    // The next event. False at the end of the script, and on a malformed or
    // unreadable one: error.message then says what, at which line.
    bool next(ScriptEvent& event, ScriptError& error);

private:
    // Reads and parses the next piece into pending_; false when nothing is left.
    bool read_piece(ScriptError& error);

    std::FILE* file_ = nullptr;
    bool owns_file_ = false;
    std::string path_;
    std::deque<ScriptEvent> pending_;
    std::vector<ScriptEvent> parsed_;
    std::string piece_;
    // The script line the next piece starts on.
    int line_ = 1;
    bool failed_ = false;
};

}  // namespace pc
