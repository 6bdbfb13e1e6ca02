// A key script read as it arrives: a piece at a time, cut at a line end or a
// blank outside quoted text and comments, so that a run starts at once and an
// endless script (`yes '<Down>' | sparn --headless --keys -`) runs in bounded
// memory while its keys come. Every token is bounded whatever its bytes: a long
// word or quoted text is cut between two characters into pieces that type the
// same keys, and a byte that is not UTF-8 is refused as soon as it is read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/common/utf8.h"
#include "platform/headless/key_script.h"

namespace pc {

// A piece is cut at the first blank after this many bytes, or at a line end; a
// word or quoted text still going on is cut after a whole character.
inline constexpr size_t KEY_SCRIPT_PIECE_BYTES = 4096;
// Quoted text longer than this is taken as unclosed, and so is a <...> or
// {...} token.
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
    Utf8Checker utf8_;
    // Quoted text cut at the end of the last piece goes on in the next one.
    bool quote_continues_ = false;
    int quote_line_ = 0;
    size_t quote_bytes_ = 0;
};

}  // namespace pc
