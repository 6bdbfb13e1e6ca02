// The installed PC and the services that go through its frontend.
#include "platform/machine.h"

#include <cassert>

namespace pc {

namespace {

Machine* installed = nullptr;

}  // namespace

Machine::Machine(AdapterKind kind, Frontend& frontend) : video(kind), frontend_(frontend) {}

Key Machine::wait_key() {
    // The frontend blocks until a key arrives; a lock toggled meanwhile is no key.
    while (!keyboard.has_key()) frontend_.wait_for_key(*this);
    return keyboard.take_key();
}

void Machine::ring_bell() {
    ++bells_;
    frontend_.bell(*this);
}

void Machine::screen_written() {
    frontend_.present(*this);
}

Machine& machine() {
    assert(installed != nullptr && "no PC installed");
    return *installed;
}

void install(Machine* m) {
    installed = m;
}

void end_program(int status) {
    throw ProgramEnd{status};
}

}  // namespace pc
