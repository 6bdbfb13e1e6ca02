// The machine's services that go through the frontend.
#include "platform/machine.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls that reach the frontend and plays the keyboard: each wait delivers one key
// until the planned number is used up, then ends the program.
struct CountingFrontend : pc::Frontend {
    int presents = 0;
    int waits = 0;
    int bells = 0;
    // Keys the frontend "receives" when the program waits.
    int keys_to_deliver = 0;
    void present(pc::Machine&) override { ++presents; }
    void wait_for_key(pc::Machine& machine) override {
        ++waits;
        // end_program throws, so the lines below do not run and the count stays at zero.
        if (keys_to_deliver == 0) pc::end_program(3);
        --keys_to_deliver;
        // Queued ahead of the key, so that taking the key also turns Caps Lock on.
        machine.keyboard.push_toggle(pc::Lock::CAPS);
        machine.keyboard.push_key({0x1C, 13});
    }
    void bell(pc::Machine&) override { ++bells; }
    void suspend(pc::Machine&) override {}
    void resume(pc::Machine&) override {}
};

TEST(Machine, WaitKeyTakesQueuedKeysWithoutTheFrontend) {
    CountingFrontend frontend;
    pc::Machine machine(pc::AdapterKind::VGA, frontend);
    machine.keyboard.push_key({0x01, 27});
    EXPECT_EQ(machine.wait_key().ch, 27);
    // A key already in the queue is returned without asking the frontend.
    EXPECT_EQ(frontend.waits, 0);

    frontend.keys_to_deliver = 1;
    const pc::Key key = machine.wait_key();
    EXPECT_EQ(key.scan, 0x1C);
    EXPECT_EQ(frontend.waits, 1);
    EXPECT_EQ(machine.shift_state(), pc::SHIFT_CAPS_LOCK);

    try {
        // The queue is empty and no delivery is left, so the exception thrown inside the frontend
        // must pass through wait_key to its caller.
        machine.wait_key();
        FAIL() << "the program should have ended";
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
}

TEST(Machine, BellScreenAndInstall) {
    CountingFrontend frontend;
    pc::Machine machine(pc::AdapterKind::EGA, frontend);
    EXPECT_EQ(machine.video.kind(), pc::AdapterKind::EGA);
    EXPECT_EQ(machine.video.mode(), 3);
    EXPECT_EQ(machine.start_mode(), 3);
    machine.ring_bell();
    machine.ring_bell();
    EXPECT_EQ(machine.bells(), 2u);
    EXPECT_EQ(frontend.bells, 2);
    machine.screen_written();
    EXPECT_EQ(frontend.presents, 1);

    pc::install(&machine);
    EXPECT_EQ(&pc::machine(), &machine);
    // Removes the pointer before the local machine goes out of scope, as it would otherwise
    // dangle. The call after it shows that ending the program needs no installed machine.
    pc::install(nullptr);
    EXPECT_THROW(pc::end_program(-1), pc::ProgramEnd);
}

}  // namespace
