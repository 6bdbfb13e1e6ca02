/*
 * Drives the image filters menu by queued keys and checks the text screen, the bell and the files
 * it leaves in a fresh directory. A test queues keys, starts the menu with run() and looks at the
 * screen at the point where the keys ran out, or at the files once the menu has returned. Longer
 * dialogs are therefore tested in several runs, each one repeating the keys from the start and
 * going a step further. Filtered files are compared with the same reference implementation that
 * the engine tests use. The help tests add the built help file to this.
 */
#include "filters/filters_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "filter_files.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/machine.h"
#include "scalar_reference.h"
#include "support/test_machine.h"
#include "ui/help.h"

namespace {

using filters_test::Bytes;
using filters_test::file_exists;
using filters_test::image_file;
using filters_test::read_file;
using filters_test::write_file;
namespace reference = filters_reference;

using test_support::RETURNED;
// What run() gives when the menu asks for a key and none is queued. The screen then stands as the
// user would see it at that moment.
constexpr int OUT_OF_KEYS = 3;

class FiltersMenu : public ::testing::Test {
protected:
    // Starts the menu from the beginning, with its first item current. The image state, the files
    // and the machine carry over between calls in one test, so counts such as that of the bells
    // add up.
    int run() {
        return test_support::run_until_end([&] {
            filters::FiltersItems items{.store = store, .image = state.image, .display = state.display};
            filters::filters_menu(items, pc.machine.dos);
        });
    }

    std::string cells(int row, int column, int length) const {
        return pc.row_text(row, 0).substr(static_cast<size_t>(column), static_cast<size_t>(length));
    }

    // Item 3, 4 or 5 of the menu, then a name for the input.
    void choose(int item, std::string_view name) {
        // Relies on item 1 being current, as it is when run() starts: item 5 takes four Downs.
        for (int i = 1; i < item; ++i) pc.press("Down");
        pc.press("Enter");
        pc.type(name);
        pc.press("Enter");
    }

    test_support::TestPc pc;
    filters_test::ScratchDirectory directory;
    image::SharedState state;
    image::ImageStore store;
};

TEST_F(FiltersMenu, ShowsTheFiveFiltersWithTheFirstCurrent) {
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(2, 21, 37), " I M A G E   F I L T E R S   M E N U ");
    EXPECT_EQ(cells(1, 20, 1), "\xDA");
    EXPECT_EQ(cells(4, 9, 1), "\xC9");
    EXPECT_EQ(cells(0, 0, 2), "\xDB\xDF");
    const std::pair<int, std::string> items[] = {{7, "Smooth."},          {9, "Gradients."},      {11, "3x3 Filter."},
                                                 {13, "Texture Filter."}, {15, "Median Filter."}, {17, "Undefined."}};
    for (const auto& [row, text] : items) {
        // If the text is missing, find gives npos, which turns into -1 here and fails the check on
        // the column.
        const int column = static_cast<int>(pc.row_text(row, 0).find(text));
        EXPECT_GT(column, 30) << text;
        // The items stand on every second row from 7 on. Attribute 28 marks the current one and 31
        // the others.
        EXPECT_EQ(pc.attr(row, column, 0), row == 7 ? 28 : 31) << text;
    }
    // Row 12 lies between two items and shows the plain attribute of the menu window.
    EXPECT_EQ(pc.attr(12, 40, 0), 27);
    EXPECT_FALSE(pc.machine.video.cursor_visible());
}

// Going up from the first item wraps round to the sixth, on row 17. The second run starts afresh,
// so its Down has nothing to do with that position.
TEST_F(FiltersMenu, UpFromTheFirstItemGoesToTheLastAndEscReturns) {
    pc.press("Up");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.attr(17, 35, 0), 28);
    EXPECT_EQ(pc.attr(7, 36, 0), 31);
    pc.press("Down");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
}

TEST_F(FiltersMenu, SmoothingWithoutAnImageSaysSoAndReturns) {
    pc.press("Down");
    pc.press("Enter");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(18, 17, 34), "No image loaded, please load image");
    EXPECT_EQ(cells(19, 17, 24), "Hit any key to continue.");
    EXPECT_EQ(pc.attr(18, 17, 0), 46);
    EXPECT_EQ(cells(17, 15, 1), "\xD5");
    pc.press("Down");
    pc.press("Enter");
    // Any key after this message ends the menu itself: the run returns without an Esc, whereas
    // after the errors of the file filters the menu is drawn again.
    pc.press("Space");
    EXPECT_EQ(run(), RETURNED);
}

// Four runs go one key further each time: the question, a wrong answer to it, y for a new name,
// and n for the menu, which Esc then leaves.
TEST_F(FiltersMenu, AMissingInputAsksWhetherToTryAgain) {
    choose(5, "absent");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(19, 17, 34), "File not found - try again [y/n] ?");
    // 0xAE is 46 with bit 7 added, the blink bit of a text attribute.
    EXPECT_EQ(pc.attr(18, 17, 0), 0xAE);

    choose(5, "absent");
    pc.type("x");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(19, 17, 34), "Please answer the question [y/n] !");

    choose(5, "absent");
    pc.type("y");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(18, 17, 36), "Enter the filename of the file to be");
    EXPECT_EQ(cells(19, 17, 9), "filtered:");
    EXPECT_TRUE(pc.machine.video.cursor_visible());

    choose(5, "absent");
    pc.type("n");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    EXPECT_FALSE(file_exists("median.dat"));
}

TEST_F(FiltersMenu, EscAtTheNamePromptGoesBackToTheMenu) {
    pc.press("Down");
    pc.press("Down");
    pc.press("Enter");
    pc.press("Esc");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.attr(18, 17, 0), 27);
    // The menu starts over with its first item current, not with the third, from which the prompt
    // was opened.
    EXPECT_EQ(pc.attr(7, 36, 0), 28);
}

// The first file has no valid header and the second is one pixel too wide. Each rings once and
// brings back the name prompt directly, without a yes/no question, so the second name can be typed
// at once.
TEST_F(FiltersMenu, NotAnImageFileOrLinesOver1024PixelsRingAndAskAgain) {
    write_file("wrong.dat", Bytes(600, 0x19));
    write_file("wide.dat", image_file(3, 1025, Bytes(3 * 1025, 1)));
    choose(5, "wrong");
    pc.type("wide");
    pc.press("Enter");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.machine.bells(), 2u);
    EXPECT_EQ(cells(18, 17, 36), "Enter the filename of the file to be");
    EXPECT_FALSE(file_exists("median.dat"));
}

TEST_F(FiltersMenu, ALineOf1024PixelsIsFilteredAndTheNameGetsDat) {
    // 1024 is the longest line accepted, one less than in the test above.
    const Bytes pixel_bytes = filters_test::random_pixels(4, 1024, 3);
    write_file("wide.dat", image_file(4, 1024, pixel_bytes));
    // The typed extension is replaced by .dat, and the capitals still find wide.dat.
    choose(5, "WIDE.TIF");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    const Bytes output = read_file("median.dat");
    // The size is asserted before the comparison because output.begin() + 512 is not valid for a
    // shorter file.
    ASSERT_EQ(output.size(), 512u + 4096);
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
              reference::filter_image(reference::Operation::MEDIAN, filters::Kernel{}, pixel_bytes, 4, 1024));
    EXPECT_EQ(pc.machine.bells(), 0u);
}

// The sidecar of the median.dat a command-line filter wrote would place and mask the new one.
TEST_F(FiltersMenu, AnOutputTakesNoSidecarOfTheOutputItReplaced) {
    write_file("scene.dat", image_file(12, 17, filters_test::random_pixels(12, 17, 5)));
    write_file("median.dat", image_file(3, 3, Bytes(9, 1)));
    write_file("median.geo", Bytes{'x'});
    choose(5, "scene");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    EXPECT_EQ(read_file("median.dat").size(), 512u + 12 * 17);
    // The old sidecar goes together with the output it described; when the run fails, both have to
    // stay.
    EXPECT_FALSE(file_exists("median.geo"));
}

TEST_F(FiltersMenu, TheSpaceCheckNeedsRoomForTheWholeNewFileBesideAnOldOutput) {
    write_file("scene.dat", image_file(20, 10, Bytes(200, 5)));
    // The new file is 712 bytes; the old output stays until it is whole, so its
    // length is no room: 711 free bytes refuse the run before it starts.
    const Bytes old_output(600, 1);
    write_file("texture.dat", old_output);
    // If the 600 bytes of the old output were counted as room, 711 + 600 would be enough and the
    // run would start.
    pc.machine.dos.inject_free_bytes(711);
    choose(4, "scene");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(18, 17, 45), "Insufficient space on disk for filtered file!");
    EXPECT_EQ(cells(19, 17, 24), "Hit any key to continue.");
    EXPECT_EQ(read_file("texture.dat"), old_output);

    // Exactly the 712 bytes needed, 512 of header and 20 x 10 pixels, are enough.
    pc.machine.dos.inject_free_bytes(712);
    choose(4, "scene");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    EXPECT_EQ(read_file("texture.dat").size(), 712u);
}

// The editor is a grid of nine cells, three characters wide, with their first characters in
// columns 33, 37 and 41 of rows 6, 8 and 10. Enter without any typing runs the filter with the
// weights 1 to 9, which a default Kernel has to match.
TEST_F(FiltersMenu, TheKernelEditorStartsAt1To9AndAcceptsThemUnchanged) {
    const Bytes pixel_bytes = filters_test::random_pixels(9, 13, 8);
    write_file("scene.dat", image_file(9, 13, pixel_bytes));
    choose(3, "scene");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(5, 32, 13), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    // The literals are split because a hexadecimal escape takes in all the hex digits that follow:
    // written together, \xBA and 1 would be read as one escape.
    EXPECT_EQ(cells(6, 32, 13),
              "\xBA"
              "1  \xBA"
              "2  \xBA"
              "3  \xBA");
    EXPECT_EQ(cells(7, 32, 13), "\xBA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBA");
    EXPECT_EQ(cells(10, 32, 13),
              "\xBA"
              "7  \xBA"
              "8  \xBA"
              "9  \xBA");
    EXPECT_EQ(pc.attr(6, 33, 0), 46);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 6);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 33);

    choose(3, "scene");
    pc.press("Enter");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    const Bytes output = read_file("3x3.dat");
    ASSERT_EQ(output.size(), 512u + 9 * 13);
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
              reference::filter_image(reference::Operation::KERNEL, filters::Kernel{}, pixel_bytes, 9, 13));
}

TEST_F(FiltersMenu, TypedCellsAreReadUpToTheFirstOtherCharacter) {
    const Bytes pixel_bytes = filters_test::random_pixels(6, 11, 4);
    write_file("scene.dat", image_file(6, 11, pixel_bytes));
    choose(3, "scene");
    // Three characters fill the cell and put the cursor back on its first one, so Tab is still
    // needed to move on.
    pc.type("- 5");  // reads 0: the blank ends the number
    pc.press("Tab");
    pc.type("12-");  // reads 12
    pc.press("Tab");
    pc.type("   ");  // empty: 0
    pc.type("x");    // refused
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(6, 32, 13),
              "\xBA- 5\xBA"
              "12-\xBA   \xBA");
    EXPECT_EQ(pc.machine.bells(), 1u);
    // After three blanks the cursor is at the start of cell 3 again, and the refused x has not
    // moved it.
    EXPECT_EQ(pc.machine.video.cursor_column(0), 41);

    choose(3, "scene");
    pc.type("- 5");
    pc.press("Tab");
    pc.type("12-");
    pc.press("Tab");
    pc.type("   ");
    pc.press("Enter");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    // Cells 4 to 9 keep their starting values. The divisor is the sum of the weights: 0 + 12 + 0 +
    // 4 + 5 + 6 + 7 + 8 + 9 = 51, with no offset.
    const filters::Kernel typed{{0, 12, 0, 4, 5, 6, 7, 8, 9}, 51, 0};
    const Bytes output = read_file("3x3.dat");
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
              reference::filter_image(reference::Operation::KERNEL, typed, pixel_bytes, 6, 11));
}

TEST_F(FiltersMenu, TheEditorKeysMoveInTheCellAndBetweenCells) {
    write_file("scene.dat", image_file(3, 3, Bytes(9, 60)));
    choose(3, "scene");
    pc.type("1234");  // the fourth character goes back to the cell's first
    EXPECT_EQ(run(), OUT_OF_KEYS);
    // The 4 has replaced the 1, and the cursor stands on the second character, column 34.
    EXPECT_EQ(cells(6, 33, 3), "423");
    EXPECT_EQ(pc.machine.video.cursor_column(0), 34);

    choose(3, "scene");
    // Eight Tabs lead from cell 1 to cell 9, in the last row and column of the grid.
    for (int i = 0; i < 8; ++i) pc.press("Tab");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 10);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 41);

    // Cell 9 is followed by cell 1; keys the editor does not take ring the bell.
    choose(3, "scene");
    for (int i = 0; i < 9; ++i) pc.press("Tab");
    pc.press("Left");
    pc.press("Backspace");
    pc.type("+x");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 6);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 33);
    // One ring for each of Left, Backspace, + and x; the cells and the cursor stay as they were.
    EXPECT_EQ(pc.machine.bells(), 4u);
    EXPECT_EQ(cells(6, 32, 13),
              "\xBA"
              "1  \xBA"
              "2  \xBA"
              "3  \xBA");
}

// The help file the build makes, open for one test.
class FiltersMenuWithHelp : public FiltersMenu {
protected:
    FiltersMenuWithHelp() {
        // In pc::machine() the name before the :: is looked up among namespaces and types only, so
        // the fixture's member pc does not hide the namespace.
        pc::machine().dos.set_data_directory(SPARN_BUILD_DATA_DIR);
        EXPECT_TRUE(ui::open_help_file(pc::machine().dos, pc::machine().dos.data_file_name("SPARN13.HLP"), help_file));
    }
    // Runs before the base class destroys its members, so the help file is closed while the test
    // machine still exists.
    ~FiltersMenuWithHelp() override { ui::close_help_file(help_file); }

    // Looks for the text within single rows, so a phrase that the help file breaks over two rows
    // is not found. The phrases in the tests are therefore short beginnings of lines, and
    // rewording the help means changing them too.
    bool page_1_shows(std::string_view text) const {
        for (int row = 0; row < 25; ++row) {
            if (pc.row_text(row, 1).find(text) != std::string::npos) return true;
        }
        return false;
    }

    ui::HelpFile help_file;
};

TEST_F(FiltersMenuWithHelp, HShowsThePageOfTheCurrentItemOnAFramedPage1) {
    const std::pair<int, std::string_view> items[] = {
        {1, "\"Smooth.\" replaces every pixel"},      {2, "\"Gradients.\" replaces the image"},
        {3, "\"3x3 Filter.\" filters an image file"}, {4, "\"Texture Filter.\" writes texture.dat"},
        {5, "\"Median Filter.\" writes median.dat"},  {6, "\"Undefined.\" is a free place"},
    };
    for (const auto& [item, text] : items) {
        // Every run begins at item 1, so the item's number minus one gives the Downs needed.
        for (int i = 1; i < item; ++i) pc.press("Down");
        pc.type("h");
        EXPECT_EQ(run(), OUT_OF_KEYS) << item;
        EXPECT_EQ(pc.machine.video.display_page(), 1) << item;
        EXPECT_TRUE(page_1_shows(text)) << item;
        EXPECT_EQ(pc.row_text(0, 1).substr(0, 2), "\xDB\xDF") << item;
        EXPECT_EQ(pc.attr(12, 1, 1), 0x1B) << item;
    }
    // Esc leaves the page; the menu is as it was, the item still current.
    pc.press("Down");
    pc.press("Down");
    pc.type("h");
    pc.press("Esc");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.machine.video.display_page(), 0);
    // Two Downs made the third item current; it is on row 11 and is still marked after the help
    // page.
    EXPECT_EQ(pc.attr(11, 34, 0), 28);
    EXPECT_EQ(pc.attr(7, 36, 0), 31);
}

// In the editor h is a command and not a refused character. After Esc the 5 goes into cell 2,
// where the cursor was before the help, and replaces its first character.
TEST_F(FiltersMenuWithHelp, HInTheEditorShowsTheFormsPageAndComesBack) {
    write_file("scene.dat", image_file(3, 3, Bytes(9, 60)));
    choose(3, "scene");
    pc.press("Tab");
    pc.type("h");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.machine.video.display_page(), 1);
    EXPECT_TRUE(page_1_shows("3x3 kernel (\"3x3 Filter.\"): nine weights"));

    choose(3, "scene");
    pc.press("Tab");
    pc.type("h");
    pc.press("Esc");
    pc.type("5");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(pc.machine.video.display_page(), 0);
    EXPECT_EQ(cells(6, 37, 3), "5  ");
    EXPECT_EQ(pc.machine.video.cursor_column(0), 38);
    EXPECT_TRUE(pc.machine.video.cursor_visible());
}

TEST_F(FiltersMenu, ASumOfZeroRunsWithOffset128) {
    write_file("flat.dat", image_file(3, 3, Bytes(9, 60)));
    choose(3, "flat");
    // -1 0 1 / -2 0 2 / -1 0 1
    for (std::string_view cell : {"-1 ", "0  ", "1  ", "-2 ", "0  ", "2  ", "-1 ", "0  ", "1  "}) {
        pc.type(cell);
        pc.press("Tab");
    }
    pc.press("Enter");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    const Bytes output = read_file("3x3.dat");
    // In the centre the weighted sum of equal pixels is 0, and 0 / 1 + 128 = 128. The eight border
    // pixels are copied as 60.
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()), (Bytes{60, 60, 60, 60, 128, 60, 60, 60, 60}));
}

TEST_F(FiltersMenu, EscInTheKernelEditorFiltersNothing) {
    write_file("scene.dat", image_file(3, 3, Bytes(9, 60)));
    choose(3, "scene");
    // The first Esc leaves the editor for the menu, the second leaves the menu.
    pc.press("Esc");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    EXPECT_FALSE(file_exists("3x3.dat"));
}

TEST_F(FiltersMenu, AWriteErrorIsReportedAndTheOldOutputKept) {
    write_file("scene.dat", image_file(30, 100, Bytes(3000, 9)));
    write_file("median.dat", Bytes{4, 5, 6});
    write_file("median.geo", Bytes{'x'});
    // The new file would be 512 + 3000 = 3512 bytes, so the error comes after the header and part
    // of the pixels.
    pc.machine.dos.inject_write_failure_after(1000);
    choose(5, "scene");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_EQ(cells(18, 17, 30), "Write error - file not saved !");
    EXPECT_EQ(cells(19, 17, 24), "Hit any key to continue.");
    EXPECT_EQ(read_file("median.dat"), (Bytes{4, 5, 6}));
    // The sidecar still belongs to the old output, so it may be removed only once the new file has
    // taken that output's place.
    EXPECT_EQ(read_file("median.geo"), (Bytes{'x'}));
    // Any key: the menu again, the image in memory untouched.
    pc.press("Space");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
}

// After any key the Filters menu is drawn afresh, its first item current.
void expect_the_menu_again(const test_support::TestPc& pc) {
    EXPECT_EQ(pc.row_text(2, 0).substr(21, 37), " I M A G E   F I L T E R S   M E N U ");
    EXPECT_EQ(pc.attr(7, 36, 0), 28);
    EXPECT_EQ(pc.attr(18, 17, 0), 27);
}

TEST_F(FiltersMenu, AnOutputThatCannotBeCreatedIsReportedInTheWindow) {
    write_file("scene.dat", image_file(5, 6, Bytes(30, 9)));
    write_file("texture.dat", Bytes{7, 7});
    pc.machine.dos.inject_failure(pc::FileOperation::CREATE, 1);
    choose(4, "scene");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    // The message has 22 characters and the 24 blanks fill it up to 46, so the remains of the
    // longer prompt in this row would be noticed.
    EXPECT_EQ(cells(18, 17, 46), "open output file error" + std::string(24, ' '));
    EXPECT_EQ(cells(19, 17, 24), "Hit any key to continue.");
    EXPECT_EQ(pc.attr(18, 17, 0), 46);
    EXPECT_EQ(cells(17, 15, 1), "\xD5");
    EXPECT_EQ(read_file("texture.dat"), (Bytes{7, 7}));

    // The failure is set again so that the second run meets the same error and can go one key
    // further, past the message.
    pc.machine.dos.inject_failure(pc::FileOperation::CREATE, 1);
    choose(4, "scene");
    pc.press("Space");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    expect_the_menu_again(pc);
    EXPECT_EQ(read_file("texture.dat"), (Bytes{7, 7}));
}

TEST_F(FiltersMenu, AnInputThatCannotBeOpenedIsReportedInTheWindow) {
    write_file("scene.dat", image_file(5, 6, Bytes(30, 9)));
    write_file("median.dat", Bytes{1, 2, 3});
    // The dialog opens the input once for its header; the engine's open of the
    // input is the second.
    pc.machine.dos.inject_failure(pc::FileOperation::OPEN, 2);
    choose(5, "scene");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    EXPECT_TRUE(pc.machine.dos.injected_failure_hit());
    EXPECT_EQ(cells(18, 17, 46), "open input file error" + std::string(25, ' '));
    EXPECT_EQ(cells(19, 17, 24), "Hit any key to continue.");
    EXPECT_EQ(read_file("median.dat"), (Bytes{1, 2, 3}));

    pc.machine.dos.inject_failure(pc::FileOperation::OPEN, 2);
    choose(5, "scene");
    pc.press("Enter");
    EXPECT_EQ(run(), OUT_OF_KEYS);
    expect_the_menu_again(pc);
    EXPECT_EQ(read_file("median.dat"), (Bytes{1, 2, 3}));
    // An error reported in the window does not ring; the bell is for input that is refused.
    EXPECT_EQ(pc.machine.bells(), 0u);
}

TEST_F(FiltersMenu, AnOutputFilteredIntoItselfGetsTheFilteredLines) {
    const Bytes pixel_bytes = filters_test::random_pixels(12, 17, 21);
    write_file("median.dat", image_file(12, 17, pixel_bytes));
    // The name typed is that of the filter's own output, so the input file is replaced by the
    // result. The expected lines are computed from the pixels kept in memory.
    choose(5, "median");
    pc.press("Esc");
    EXPECT_EQ(run(), RETURNED);
    const Bytes output = read_file("median.dat");
    ASSERT_EQ(output.size(), 512u + 12 * 17);
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
              reference::filter_image(reference::Operation::MEDIAN, filters::Kernel{}, pixel_bytes, 12, 17));
}

}  // namespace
