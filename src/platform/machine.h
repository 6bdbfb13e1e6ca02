// The emulated PC: adapter, keyboard, DOS services and the frontend they talk to.
// The system reaches it only through machine() and the services below.
#pragma once

#include <cstdint>

#include "platform/command_interpreter.h"
#include "platform/dos.h"
#include "platform/frontend.h"
#include "platform/keyboard.h"
#include "platform/video_adapter.h"

namespace pc {

class Machine {
public:
    Machine(AdapterKind kind, Frontend& frontend);

    VideoAdapter video;
    Keyboard keyboard;
    Dos dos;
    InterpreterSettings interpreter;
    // The scan code of an extended key whose 0 console input has already given.
    int console_pending_scan = -1;

    // BIOS wait-for-key: blocks through the frontend until a key is queued.
    Key wait_key();
    uint8_t shift_state() const { return keyboard.shift_state(); }
    void ring_bell();
    uint32_t bells() const { return bells_; }
    // Text output calls this so the frontend can show progress during long work.
    void screen_written();
    Frontend& frontend() { return frontend_; }
    // The video mode of program start, for the graphics library's restore.
    uint8_t start_mode() const { return start_mode_; }

private:
    Frontend& frontend_;
    uint32_t bells_ = 0;
    uint8_t start_mode_ = 3;
};

// The installed PC. The launcher and tests install one before the system runs.
Machine& machine();
void install(Machine* m);

// Thrown by end_program and caught by the launcher, so that files close on the way out.
struct ProgramEnd {
    int status = 0;
};
[[noreturn]] void end_program(int status);

}  // namespace pc
