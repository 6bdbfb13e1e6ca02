/*
 * Lets tests queue keys ahead, run code against an installed machine and read the screen back cell
 * by cell. The object has to outlive the code under test, since its destructor uninstalls the
 * machine.
 */
#include "support/test_machine.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace test_support {

void ScriptedFrontend::wait_for_key(pc::Machine& machine) {
    if (!machine.keyboard.has_key()) pc::end_program(3);
}

// frontend is declared before machine, so it already exists when machine receives it.
TestPc::TestPc(pc::AdapterKind kind) : machine(kind, frontend) {
    pc::install(&machine);
}

TestPc::~TestPc() {
    pc::install(nullptr);
}

void TestPc::type(std::string_view text) {
    for (char ch : text) {
        auto key = pc::key_for_character(ch);
        EXPECT_TRUE(key.has_value()) << "no key types '" << ch << "'";
        // A character without a key fails the test, but the rest of the text is still queued.
        if (key) machine.keyboard.push_key(*key);
    }
}

void TestPc::press(std::string_view key_name) {
    auto key = pc::named_key(key_name);
    EXPECT_TRUE(key.has_value()) << "no key named " << key_name;
    if (key) machine.keyboard.push_key(*key);
}

std::string TestPc::row_text(int row, int page) const {
    if (page < 0) page = machine.video.display_page();
    std::string text;
    for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
        text.push_back(static_cast<char>(machine.video.cell(page, row, column).ch));
    }
    return text;
}

uint8_t TestPc::attr(int row, int column, int page) const {
    if (page < 0) page = machine.video.display_page();
    return machine.video.cell(page, row, column).attr;
}

}  // namespace test_support
