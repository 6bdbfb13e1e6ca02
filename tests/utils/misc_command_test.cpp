/*
 * Walks through the miscellaneous menu with queued keys and reads the result from screen cells,
 * colour attributes and the shared state. run_misc does the work for the fixture and for the two
 * VGA tests, which build their own machine to choose the adapter. The menu loops until it is left,
 * so a run that ends in it gives status 3, and the chosen item is the one with attribute 28
 * instead of 31.
 */
#include "utils/misc_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "utils_test_support.h"

namespace {

using test_support::RETURNED;

int run_misc(test_support::TestPc& pc, image::SharedState& s, image::ImageStore& store,
             const std::vector<std::string>& keys) {
    utils_test::press_keys(pc, keys);
    return test_support::run_until_end([&] {
        // The items are put together anew in each run, but store and state belong to the caller,
        // so a test can set flags before a run and read them after it.
        utils::MiscItems items{.store = store, .image = s.image, .display = s.display, .selection = s.selection};
        utils::misc_command(items, pc.machine);
    });
}

class MiscCommand : public ::testing::Test {
protected:
    int run(const std::vector<std::string>& keys) { return run_misc(pc, state, store, keys); }
    std::string cells(int row, int column, int length) const { return pc.row_text(row, 0).substr(column, length); }

    test_support::TestPc pc;
    image::SharedState state;
    image::ImageStore store;
};

TEST_F(MiscCommand, TheMenuScreen) {
    ASSERT_EQ(run({}), 3);
    EXPECT_EQ(pc.machine.video.mode(), 3);
    EXPECT_EQ(cells(2, 21, 37), " M I S C E L L A N E O U S   M E N U ");
    // The texts are centred on column 40: 10 characters start at 35, and 13 start at 33.
    const std::pair<int, std::string_view> items[] = {{35, "DOS Shell."},   {33, "VGA 256 mode."},
                                                      {34, "Header Text."}, {33, "Add Constant."},
                                                      {36, "Convert."},     {35, "Undefined."}};
    for (int i = 0; i < 6; ++i) {
        const auto [column, text] = items[i];
        EXPECT_EQ(cells(7 + 2 * i, column, static_cast<int>(text.size())), text);
        EXPECT_EQ(pc.attr(7 + 2 * i, column, 0), i == 0 ? 28 : 31) << text;
    }
    EXPECT_FALSE(pc.machine.video.cursor_visible());
}

TEST_F(MiscCommand, UpAndDownWrapRoundTheSixItems) {
    ASSERT_EQ(run({"Up"}), 3);
    EXPECT_EQ(pc.attr(17, 35, 0), 28);
    EXPECT_EQ(pc.attr(7, 35, 0), 31);
    // Up wraps from the first item to the sixth, the first Down wraps back, and the second reaches
    // row 9.
    ASSERT_EQ(run({"Up", "Down", "Down"}), 3);
    EXPECT_EQ(pc.attr(9, 33, 0), 28);
}

TEST_F(MiscCommand, AfterAnyToolTheMenuComesBackWithItsFirstItem) {
    // The sixth item comes back without asking for a key; the shell item below needs the n to
    // decline its warning.
    ASSERT_EQ(run({"Up", "Enter"}), 3);
    EXPECT_EQ(pc.attr(7, 35, 0), 28);
    EXPECT_EQ(pc.attr(17, 35, 0), 31);
    ASSERT_EQ(run({"Enter", "n"}), 3);
    EXPECT_EQ(pc.attr(7, 35, 0), 28);
}

TEST_F(MiscCommand, EscLeavesWithTheImageNoLongerDisplayed) {
    state.image.image_displayed = true;
    ASSERT_EQ(run({"Esc"}), RETURNED);
    EXPECT_FALSE(state.image.image_displayed);
}

TEST_F(MiscCommand, EnterOpensTheDialogBox) {
    ASSERT_EQ(run({"Down", "Down", "Down", "Enter"}), 3);
    // The frame takes columns 15 to 63: a corner, 47 line characters and a corner.
    EXPECT_EQ(pc.row_text(17, 0).substr(15, 49), "\xD5" + std::string(47, '\xCD') + "\xB8");
    EXPECT_EQ(pc.attr(18, 40, 0), 0x2E);
    EXPECT_EQ(cells(18, 17, 29), "Enter filename of input file:");
}

TEST(MiscCommandVga, OnAnEgaTheItemSaysTheModeIsMissing) {
    test_support::TestPc ega(pc::AdapterKind::EGA);
    image::SharedState state;
    image::ImageStore store;
    // With an image displayed, the adapter is the only reason left for a refusal.
    state.image.image_displayed = true;
    ASSERT_EQ(run_misc(ega, state, store, {"Down", "Enter"}), 3);
    EXPECT_EQ(ega.row_text(18, 0).substr(17, 40), "SORRY - THIS GRAPHICS MODE NOT SUPPORTED");
    EXPECT_EQ(ega.row_text(19, 0).substr(17, 24), "Hit any key to continue.");
}

TEST(MiscCommandVga, WithoutADisplayedImageTheMainMenuComesBack) {
    test_support::TestPc vga;
    image::SharedState state;
    image::ImageStore store;
    // Space answers the message, and then the whole menu command returns instead of showing its
    // items again.
    ASSERT_EQ(run_misc(vga, state, store, {"Down", "Enter", "Space"}), RETURNED);
    EXPECT_EQ(vga.row_text(18, 0).substr(17, 40), "No image displayed, please display image");
}

}  // namespace
