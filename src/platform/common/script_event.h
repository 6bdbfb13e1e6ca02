// One step of a key script: a key, a lock toggle or a snapshot request, with the
// script line it stands on. Key scripts are parsed by the headless frontend,
// written by the recorder and played by the window.
#pragma once

#include <string>

#include "platform/keyboard.h"

namespace pc {

enum class ScriptEventKind { KEY, TOGGLE, SNAP };

struct ScriptEvent {
    ScriptEventKind kind = ScriptEventKind::KEY;
    Key key{};
    Lock lock = Lock::CAPS;
    std::string snap_name;
    int line = 0;  // from 1
};

}  // namespace pc
