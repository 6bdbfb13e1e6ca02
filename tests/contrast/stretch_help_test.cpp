// Help from the histogram screens and the stretch submenu, with a help file of
// recognisable records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contrast_test_support.h"
#include "shell/stretch_submenu.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace {

using contrast::HistogramMode;

// Record n reads "record n", padded to 80 characters.
class WithHelpFile : public testing::Test {
protected:
    // Writes 665 records of exactly 80 bytes with no line ends between them, so record n starts at
    // byte (n - 1) * 80, record 3 at byte 160. A record of another length would shift the ones
    // after it. The members are constructed before this body runs, so test_pc is in place when
    // pc::machine() is used.
    WithHelpFile() {
        // One folder per process: ctest runs the tests side by side.
        directory = testing::TempDir() + "contrast_help_" + std::to_string(::getpid());
        std::filesystem::create_directories(directory);
        std::ofstream out(directory + "/SPARN13.HLP", std::ios::binary);
        for (int n = 1; n <= 665; ++n) {
            std::string record = "record " + std::to_string(n);
            record.resize(80, ' ');
            out << record;
        }
        // Closing flushes the stream; if the help file were opened before this, it could be found
        // short.
        out.close();
        pc::machine().dos.set_data_directory(directory);
        EXPECT_TRUE(ui::open_help_file(pc::machine().dos, pc::machine().dos.data_file_name("SPARN13.HLP"), help_file));
    }
    ~WithHelpFile() override {
        ui::close_help_file(help_file);
        std::filesystem::remove_all(directory);
    }

    // The 75 characters of a record that the tests compare with the screen from column 3 on; the
    // last five of the 80 are left out.
    static std::string line(int record) {
        std::string text = "record " + std::to_string(record);
        text.resize(75, ' ');
        return text;
    }

    test_support::TestPc test_pc{pc::AdapterKind::EGA};
    std::string directory;
    ui::HelpFile help_file;
};

TEST_F(WithHelpFile, ManualStretchHelpIsPage31AndScrolls) {
    image::SharedState s;
    image::ImageStore store;
    contrast::HistogramRecord record;
    contrast_test::load_image(store, s, 16, 64, [](int, int p) { return static_cast<uint8_t>(p); });
    test_pc.type("H");
    test_pc.press("Down");
    // The keys run out inside the help page.
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::MANUAL_STRETCH), 3);

    // Bit 7 is masked off because in a BIOS mode number it only asks that display memory be kept;
    // the rest is the mode itself.
    EXPECT_EQ(pc::machine().video.mode() & 0x7F, ui::MODE_TEXT);
    EXPECT_EQ(pc::machine().video.display_page(), 1);
    // Page 31 is records 243-272: 30 lines, one Down shows lines 2-21.
    EXPECT_EQ(test_pc.row_text(2, 1).substr(3, 75), line(244));
    // Rows 2 to 21 hold 20 records, so the last one is 244 + 19 = 263.
    EXPECT_EQ(test_pc.row_text(21, 1).substr(3, 75), line(263));
    EXPECT_EQ(test_pc.row_text(23, 1).substr(51, 26), "Scroll text using \x18 \x19 keys");
    EXPECT_EQ(test_pc.row_text(0, 1).substr(0, 2), "\xDB\xDF");
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(pc::machine().video.palette_register(k), ui::STANDARD_TEXT_PALETTE.registers[static_cast<size_t>(k)]);
    }
}

struct HelpPageCase {
    std::string name;
    HistogramMode mode;
    int first_record;
};

TEST_F(WithHelpFile, EachScreenShowsItsOwnPage) {
    const std::vector<HelpPageCase> cases = {
        {"inspection", HistogramMode::HISTOGRAM_VIEW, 207},
        {"linear stretch", HistogramMode::LINEAR_STRETCH, 224},
        {"mask range", HistogramMode::MASK_RANGE, 474},
    };
    // State, store and record are new in every case, but the machine is shared: the second and
    // third runs start from the help page that the run before left showing.
    for (const HelpPageCase& c : cases) {
        image::SharedState s;
        image::ImageStore store;
        contrast::HistogramRecord record;
        contrast_test::load_image(store, s, 16, 64, [](int, int p) { return static_cast<uint8_t>(p); });
        test_pc.type("h");
        int16_t mode = 0;
        ASSERT_EQ(contrast_test::run_command(store, s, record, c.mode, mode), 3) << c.name;
        EXPECT_EQ(test_pc.row_text(2, 1).substr(3, 75), line(c.first_record)) << c.name;
    }
}

TEST_F(WithHelpFile, StretchMenuEntriesAndTheirHelpPages) {
    ui::set_video_mode(ui::MODE_TEXT);
    // Entry 3 after two arrows; its help is page 19 (records 139-143).
    test_pc.press("Down");
    test_pc.press("Left");
    test_pc.type("h");
    int choice = 0;
    // The keys run out inside the help page, so the assignment to choice is not reached; the
    // result 3 and the page on show are what is tested.
    ASSERT_EQ(test_support::run_until_end([&] { choice = shell::stretch_submenu(); }), 3);
    EXPECT_EQ(test_pc.row_text(2, 1).substr(3, 75), line(139));
}

}  // namespace
