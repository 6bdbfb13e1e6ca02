// The toggle: both images in video memory, the space bar flips, and the page
// shown last is remembered from one call to the next.
#include "multi/page_toggle.h"

#include <gtest/gtest.h>

#include "multi_test_support.h"

namespace {

uint8_t first_pixel(int line, int pixel) {
    return static_cast<uint8_t>(line * 8 + pixel);
}
uint8_t second_pixel(int line, int pixel) {
    return static_cast<uint8_t>(250 - line * 8 - pixel);
}

class PageToggle : public testing::Test {
protected:
    void SetUp() override {
        scene.put_image(8, 16, first_pixel);
        multi_test::write_file("B.DAT",
                               multi_test::embedded_file(8, 16, 0, multi_test::image_lines(8, 16, 16, second_pixel)));
        second = multi::SecondFile{"B.DAT", true, 16, 1};
    }
    // Runs the toggle over the keys; returns the page shown when it ended.
    int toggle(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) pc.press(k);
        image::SharedState& s = scene.state;
        s.image.load_selection = scene.selection;
        record.second_file = second;
        multi::ToggleItems items{.store = scene.store, .image = s.image, .display = s.display, .record = record};
        const int end = test_support::run_until_end([&] { result = multi::page_toggle(pc.machine.dos, items); });
        EXPECT_EQ(end, test_support::RETURNED) << "the toggle waited for a key the test did not give";
        return pc.machine.video.display_page();
    }

    multi_test::ScratchDirectory directory;
    test_support::TestPc pc;
    multi_test::Scene scene;
    multi::SecondFile second;
    formats::FileResult result = formats::file_failure(formats::FileOutcome::READ_FAILED);
    multi::MultiImageRecord record;
};

TEST_F(PageToggle, AFreshRecordStartsOnTheSecondImage) {
    EXPECT_EQ(toggle({"Esc"}), 0);
    EXPECT_TRUE(record.second_shown);
    // A record left on the second image starts the next toggle on the first.
    EXPECT_EQ(toggle({"Esc"}), 1);
    EXPECT_FALSE(record.second_shown);
}

TEST_F(PageToggle, EachCallStartsOnThePageOppositeToWhereTheLastEnded) {
    const int first_call = toggle({"Esc"});
    const int second_call = toggle({"Esc"});
    EXPECT_NE(second_call, first_call);
    // The third starts on first_call's page again, and Space shows the other.
    EXPECT_EQ(toggle({"Space", "Esc"}), second_call);
    // Any key but the space bar leaves; two presses come back to the starting page.
    EXPECT_EQ(toggle({"Space", "Space", "Enter"}), first_call);
}

TEST_F(PageToggle, TheSecondImageIsInMemoryAfterwardsAndBothPagesAreLabelled) {
    toggle({"Esc"});
    EXPECT_TRUE(result.done());
    EXPECT_EQ(scene.image(), multi_test::image_lines(8, 16, 16, second_pixel));
    EXPECT_EQ(pc.row_text(23, 1).substr(22, 41), "Image 1- Press SPACE to toggle to image 2");
    EXPECT_EQ(pc.row_text(23, 0).substr(22, 41), "Image 2- Press SPACE to toggle to image 1");
    EXPECT_EQ(pc.row_text(22, 0).substr(22, 6), "B.DAT ");
    // The two pictures differ where the images do.
    const image::ViewRecord& v = scene.state.image.view;
    EXPECT_NE(pc.machine.video.pixel(0, v.origin_column, v.origin_row),
              pc.machine.video.pixel(1, v.origin_column, v.origin_row));
}

TEST_F(PageToggle, ASecondFileThatCannotBeReadLeavesTheFirstImage) {
    second.name = "GONE.DAT";
    toggle({});
    EXPECT_EQ(result.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    EXPECT_EQ(scene.image(), multi_test::image_lines(8, 16, 16, first_pixel));
}

}  // namespace
