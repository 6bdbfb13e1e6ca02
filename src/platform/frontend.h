// The one interface between the PC and whatever shows it: a frame out, keys in,
// the bell. The window and the headless runner are the two implementations.
#pragma once

namespace pc {

class Machine;

class Frontend {
public:
    virtual ~Frontend() = default;
    // The screen may have changed: show it if needed and take in pending input.
    // Called at text output, so long loops with a progress line stay live.
    virtual void present(Machine& machine) = 0;
    // Blocks until the keyboard holds a key. May end the program (end_program).
    virtual void wait_for_key(Machine& machine) = 0;
    virtual void bell(Machine& machine) = 0;
    // Around a host shell that takes over the terminal.
    virtual void suspend(Machine& machine) = 0;
    virtual void resume(Machine& machine) = 0;
};

}  // namespace pc
