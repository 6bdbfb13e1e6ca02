// One step of a key script: a key, a lock toggle, a snapshot request or the
// shape its snapshots' pictures are noted at, with the script line it stands
// on. Key scripts are parsed by the headless frontend, written by the recorder
// and played by the window.
#pragma once

#include <string>

#include "platform/common/snapshot_files.h"
#include "platform/keyboard.h"

namespace pc {

enum class ScriptEventKind { KEY, TOGGLE, SNAP, SHAPE };

struct ScriptEvent {
    ScriptEventKind kind = ScriptEventKind::KEY;
    Key key{};
    Lock lock = Lock::CAPS;
    std::string snap_name;
    // SHAPE: the snapshots after it were taken at this shape.
    PictureShape shape = PictureShape::SCREEN;
    int line = 0;  // from 1
};

}  // namespace pc
