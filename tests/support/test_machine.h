// A PC for tests: the real machine with a frontend that takes its keys from the
// test and ends the program (status 3) when a key is wanted and none is left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace test_support {

class ScriptedFrontend : public pc::Frontend {
public:
    void present(pc::Machine&) override {}
    void wait_for_key(pc::Machine& machine) override;
    void bell(pc::Machine&) override {}
    void suspend(pc::Machine&) override {}
    void resume(pc::Machine&) override {}
};

// Installs itself as the PC for its lifetime.
class TestPc {
public:
    explicit TestPc(pc::AdapterKind kind = pc::AdapterKind::VGA);
    ~TestPc();
    TestPc(const TestPc&) = delete;
    TestPc& operator=(const TestPc&) = delete;

    // Queues the keys that type text, one per character.
    void type(std::string_view text);
    // Queues a named key ("Enter", "Esc", "Up", "F1", ...).
    void press(std::string_view key_name);
    void toggle_caps() { machine.keyboard.push_toggle(pc::Lock::CAPS); }
    void toggle_scroll() { machine.keyboard.push_toggle(pc::Lock::SCROLL); }

    // The displayed page's (or a given page's) text row as code page 437 bytes.
    std::string row_text(int row, int page = -1) const;
    uint8_t attr(int row, int column, int page = -1) const;

    ScriptedFrontend frontend;
    pc::Machine machine;
};

// What run_until_end gives for a body that returned: no end status is negative.
inline constexpr int RETURNED = -1000;

// Runs body until it returns or the program ends; returns the end status, or RETURNED for a plain return.
template <class Body>
int run_until_end(Body&& body) {
    try {
        body();
    } catch (const pc::ProgramEnd& end) {
        return end.status;
    }
    return RETURNED;
}

}  // namespace test_support
