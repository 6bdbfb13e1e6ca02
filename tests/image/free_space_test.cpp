/*
 * Checks the two questions asked before an output file is written: whether the drive has room for
 * it, and whether its name can be opened at all. Both tests run a table of names through the
 * emulated DOS of a test PC and compare only the outcome. The free-space test first fixes the
 * drive's free bytes and creates the file to be replaced, since its limits are worked out from
 * both.
 */
#include "image/free_space.h"

#include <gtest/gtest.h>

#include <string_view>

#include "image/image_test_files.h"

namespace {

using formats::FileOutcome;

class FreeSpace : public ::testing::Test {
protected:
    test_support::TestPc pc;
    image_test::ScratchDirectory directory;
};

TEST_F(FreeSpace, TheFileItReplacesCountsAsFreeSpace) {
    pc.machine.dos.inject_free_bytes(1000);
    // These 10 bytes would be given back by the replacement, so old.dat may need up to 1000 + 10 =
    // 1010 bytes, while a new name stops at 1000. The table spells the name in lower case, so the
    // lookup must ignore case as DOS does.
    image_test::write_file("OLD.DAT", image_test::Bytes(10, 7));
    struct Case {
        std::string_view name;
        int64_t needed;
        FileOutcome outcome;
    };
    const Case cases[] = {
        {"NEW.DAT", 1000, FileOutcome::DONE},    {"NEW.DAT", 1001, FileOutcome::NO_SPACE},
        {"old.dat", 1010, FileOutcome::DONE},    {"old.dat", 1011, FileOutcome::NO_SPACE},
        {"NEW.DAT", 0, FileOutcome::DONE},       {"NEW.DAT", -5, FileOutcome::DONE},
        {"q:NEW.DAT", 1, FileOutcome::NO_SPACE},  // a drive the PC does not know has no space
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image::check_free_space(pc.machine.dos, c.name, c.needed).outcome, c.outcome)
            << c.name << " " << c.needed;
    }
}

TEST_F(FreeSpace, ANameThatCannotBeOpenedIsAnOutputOpenError) {
    const std::pair<std::string_view, FileOutcome> cases[] = {
        {"OUT.DAT", FileOutcome::DONE},
        {"q:OUT.DAT", FileOutcome::OUTPUT_OPEN_FAILED},
        {"nul", FileOutcome::OUTPUT_OPEN_FAILED},
        {"a*b.dat", FileOutcome::OUTPUT_OPEN_FAILED},
    };
    for (const auto& [name, outcome] : cases) {
        EXPECT_EQ(image::check_output_name(pc.machine.dos, name).outcome, outcome) << name;
    }
}

}  // namespace
