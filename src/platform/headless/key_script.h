// Key scripts: the keys a headless run types, as text.
//
// Tokens are separated by white space; '#' starts a comment that runs to the end
// of the line. <Name> is one named key, a bare word or "text" (with \" and \\)
// types its characters, {caps} and {scroll} toggle the locks, and {snap:NAME}
// asks for a dump and a picture the next time the program waits for a key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/script_event.h"

namespace pc {

// What the parser says of quoted text that runs to the end of the script.
inline constexpr std::string_view NO_CLOSING_QUOTE = "the quoted text has no closing quote";

struct ScriptError {
    int line = 0;  // from 1
    std::string message;
};

// Parses a whole script. Returns false, with the first error, on a malformed one;
// events then holds what came before the error.
bool parse_key_script(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error);

// Reads a script file ("-" is standard input). Returns false with a message when
// it cannot be read.
bool read_key_script_file(const std::string& path, std::string& text, std::string& message);

}  // namespace pc
