// The manual stretch screen, driven by keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contrast/histogram_plot.h"
#include "contrast_test_support.h"

namespace {

using contrast::HistogramMode;
using contrast_test::pixel;
using contrast_test::RETURNED;
using Keys = std::vector<std::string>;

// Values 0 ... 199 in every line, the even ones more often in the lower half;
// 200 ... 255 do not occur.
uint8_t scene(int l, int p) {
    return static_cast<uint8_t>(l < 8 ? p : p & ~1);
}

// A row inside the strip, whose frame runs along rows 314 and 338.
constexpr int STRIP_ROW = 320;

// Each value owns two columns and index = value + 1, so index 1 is at column 65 and index 256 at
// 575. This is the first of the two; the second is one further right.
int cursor_column(int index) {
    return 2 * index + 63;
}

// Paints values 15 ... 19 (indices 16 ... 20) in colour 3, marking the right end first.
const Keys PAINT_15_TO_19 = {"Up",    "Up",   "Up",   "Right", "Right", "Right", "Right",
                             "Enter", "Left", "Left", "Left",  "Left",  "Enter", "Enter"};

// The left operand is a copy, so a shared sequence such as PAINT_15_TO_19 can be extended without
// being changed.
Keys operator+(Keys keys, const Keys& tail) {
    keys.insert(keys.end(), tail.begin(), tail.end());
    return keys;
}

using StateSetup = std::function<void(image::SharedState&)>;
using Check = std::function<void(const test_support::TestPc&, const image::SharedState&, int status)>;

// Runs the screen on a PC of its own: "Caps" toggles Caps Lock, a single
// character is typed, anything else is a named key. check looks at the screen
// before the PC goes.
void run_manual(const Keys& keys, const StateSetup& setup, const Check& check) {
    // The PC must outlive the call to check, since pixel and pc::machine read the state of the
    // running machine.
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    image::SharedState state;
    image::ImageStore store;
    contrast::HistogramRecord record;
    contrast_test::load_image(store, state, 16, 200, scene);
    // Setup comes after loading, so it can override what loading put into the state, and before
    // the command, which draws from it.
    if (setup) setup(state);
    // All keys are queued before the screen starts. The tests expect status 3 when the keys run
    // out while the screen is still open, and RETURNED when a final Esc has left it.
    for (const std::string& key : keys) {
        if (key == "Caps") {
            test_pc.toggle_caps();
        } else if (key.size() == 1) {
            test_pc.type(key);
        } else {
            test_pc.press(key);
        }
    }
    const int status = contrast_test::run_command(store, state, record, HistogramMode::MANUAL_STRETCH);
    check(test_pc, state, status);
}

// The cursor is a white line over the strip between its frame rows, continued at the base row 299
// of the bars. A failing ASSERT leaves only this helper, so the calling test goes on with its next
// check.
void expect_cursor_on(int index, const std::string& name) {
    const int x = cursor_column(index);
    for (int row = 315; row <= 337; ++row) ASSERT_EQ(pixel(x, row), 15) << name << ", row " << row;
    EXPECT_EQ(pixel(x, 299), 15) << name;
}

TEST(ManualStretch, StartsOnTheLastValueBeforeTheFirstColourChange) {
    run_manual({}, nullptr, [](const test_support::TestPc&, const image::SharedState& s, int status) {
        ASSERT_EQ(status, 3);
        // The default LUT changes colour at 16, 32, ... 240: the cursor is on value 15.
        expect_cursor_on(16, "start");
        EXPECT_EQ(s.histogram_cache.left_limit, 1);
        EXPECT_EQ(s.histogram_cache.right_limit, 256);
        for (int b = 16; b <= 240; b += 16) {
            // A change at value b is marked on the second column of value b - 1. For b = 16 that
            // is column 96, next to the cursor on 95.
            for (int row = 315; row <= 337; ++row) ASSERT_EQ(pixel(2 * b + 64, row), 2) << "tick " << b;
        }
        EXPECT_EQ(pixel(2 * 8 + 64, 330), 0) << "no tick inside a colour";

        // The strip shows the LUT under each value's two columns, framed in colour 2.
        for (int v = 0; v < 255; ++v) {
            // The cursor hides the strip colour in the first column of value 15.
            ASSERT_EQ(pixel(contrast::bar_column(v), STRIP_ROW), v == 15 ? 15 : v / 16) << v;
            if (v % 16 == 15) continue;  // the boundary ticks stand on these columns
            ASSERT_EQ(pixel(contrast::bar_column(v) + 1, STRIP_ROW), v / 16) << v;
        }
        EXPECT_EQ(pixel(575, STRIP_ROW), 15);
        for (int row = 314; row <= 338; ++row) EXPECT_EQ(pixel(576, row), 2) << row;
        for (int x = 64; x <= 575; ++x) ASSERT_EQ(pixel(x, 314), 2) << x;

        // Legend, colour 0 at the bottom, and the selection marks beside colour 0.
        for (int k = 0; k < 16; ++k) {
            for (int x = 584; x <= 599; ++x) {
                ASSERT_EQ(pixel(x, 287 - 16 * k), k) << "legend " << k;
                ASSERT_EQ(pixel(x, 272 - 16 * k), k) << "legend " << k;
            }
        }
        for (int row = 272; row <= 287; ++row) {
            EXPECT_EQ(pixel(582, row), 15) << row;
            EXPECT_EQ(pixel(601, row), 15) << row;
        }
        // One row above the block of colour 0, so the mark must not reach into the block of colour
        // 1.
        EXPECT_EQ(pixel(582, 271), 0);
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(pc::machine().video.palette_register(k),
                      ui::STANDARD_TEXT_PALETTE.registers[static_cast<size_t>(k)]);
        }
    });
}

struct CursorCase {
    std::string name;
    bool flat_lut;
    Keys keys;
    // Expected index, value + 1. After a jump it equals the boundary, because the cursor stops on
    // the last value before the change: boundary 32 gives value 31, index 32.
    int index;
    uint32_t bells;
};

// Caps Lock turns the arrows into jumps from one colour change to the next. Both kinds of movement
// wrap at the ends. A table of one colour has no changes, so each of the two jumps rings the bell
// and the cursor stays.
TEST(ManualStretch, CursorWrapsAndJumpsAlongTheBoundaries) {
    const std::vector<CursorCase> cases = {
        {"right one value", false, {"Right"}, 17, 0},
        {"jump back from the first boundary to the last", false, {"Caps", "Left"}, 240, 0},
        {"jump to the second boundary", false, {"Caps", "Right"}, 32, 0},
        {"jump past the last boundary to the first", false, {"Caps", "Left", "Right"}, 16, 0},
        {"one colour: start on value 0", true, {}, 1, 0},
        {"one colour: nothing to jump to", true, {"Caps", "Right", "Left"}, 1, 2},
        {"left from value 0 to 255", true, {"Left"}, 256, 0},
        {"right from value 255 to 0", true, {"Left", "Right"}, 1, 0},
    };
    for (const CursorCase& c : cases) {
        const StateSetup flat = [](image::SharedState& s) { s.display.LUT.fill(image::ColourIndex(0)); };
        // An empty StateSetup tests false in run_manual, which then keeps the default LUT.
        run_manual(c.keys, c.flat_lut ? flat : StateSetup{},
                   [&c](const test_support::TestPc&, const image::SharedState&, int status) {
                       ASSERT_EQ(status, 3) << c.name;
                       expect_cursor_on(c.index, c.name);
                       EXPECT_EQ(pc::machine().bells(), c.bells) << c.name;
                   });
    }
}

// With a LUT of one colour the cursor starts on value 0, so Left wraps to 255 and Right comes
// back. Value 255 has then been visited and left, and its columns must show no trace of the
// cursor.
TEST(ManualStretch, LeavingAValuePutsBackItsStripColumnAndBar) {
    run_manual(
        {"Left", "Right"}, [](image::SharedState& s) { s.display.LUT.fill(image::ColourIndex(0)); },
        [](const test_support::TestPc&, const image::SharedState& s, int status) {
            ASSERT_EQ(status, 3);
            // Value 255 has no pixels: only its base pixel, now in the bar colour.
            EXPECT_EQ(pixel(575, 299), 7);
            EXPECT_EQ(pixel(575, 298), 0);
            EXPECT_EQ(pixel(575, STRIP_ROW), 0);
            // The cursor is back on value 0, where it also colours the bar, checked here at the
            // top pixel.
            EXPECT_EQ(pixel(65, 299 - s.histogram_cache.bar_heights[0]), 15);
        });
}

TEST(ManualStretch, MarkingTheRightEndFirstPaintsTheSameRange) {
    run_manual(PAINT_15_TO_19, nullptr, [](const test_support::TestPc&, const image::SharedState& s, int status) {
        ASSERT_EQ(status, 3);
        // The limits are stored in ascending order although index 20 was marked before 16.
        EXPECT_EQ(s.histogram_cache.left_limit, 16);
        EXPECT_EQ(s.histogram_cache.right_limit, 20);
        for (int index = 16; index <= 20; ++index) {
            // Painting covers both columns of a value.
            for (int x : {2 * index + 63, 2 * index + 64}) {
                // The cursor stands on this column and hides the painting.
                if (x == cursor_column(16)) continue;
                // The base row keeps the axis colour 2 while painting; only the bar above it takes
                // the pending colour.
                EXPECT_EQ(pixel(x, 299), 2) << index;
                // Heights are stored by value, hence index - 1.
                EXPECT_EQ(pixel(x, 299 - s.histogram_cache.bar_heights[static_cast<size_t>(index - 1)]), 3) << index;
            }
        }
        expect_cursor_on(16, "after painting");
        EXPECT_EQ(s.display.LUT, image::initial_lut()) << "nothing is saved yet";
    });
}

struct SaveCase {
    std::string name;
    Keys keys;
    std::vector<std::pair<int, uint8_t>> changed;  // entries that differ from the default LUT
    bool replaced;                                 // without overlay: every other entry is 16
};

// S asks whether to overlay: y merges only the painted entries, n replaces the whole table, Esc
// drops the request, and other keys repeat the question. The last Esc leaves the screen. In the
// final case the cursor moves five steps from index 16 to 21, so value 20 is added, still in
// colour 3.
TEST(ManualStretch, SavingMergesThePaintingIntoTheLut) {
    const std::vector<std::pair<int, uint8_t>> painted = {{15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}};
    const std::vector<SaveCase> cases = {
        {"overlay", PAINT_15_TO_19 + Keys{"S", "y", "Esc"}, painted, false},
        {"replacement", PAINT_15_TO_19 + Keys{"s", "N", "Esc"}, painted, true},
        {"the question repeats", PAINT_15_TO_19 + Keys{"S", "x", "Right", "n", "Esc"}, painted, true},
        {"esc saves nothing", PAINT_15_TO_19 + Keys{"S", "Esc", "Esc"}, {}, false},
        {"painting lost on leaving", PAINT_15_TO_19 + Keys{"Esc"}, {}, false},
        {"overlay of nothing painted", {"S", "y", "Esc"}, {}, false},
        {"a single value", {"Up", "Enter", "Enter", "Enter", "S", "y", "Esc"}, {{15, 1}}, false},
        {"saved again after more painting",
         PAINT_15_TO_19 +
             Keys{"S", "y", "Right", "Right", "Right", "Right", "Right", "Enter", "Enter", "Enter", "S", "Y", "Esc"},
         {{15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 3}},
         false},
    };
    for (const SaveCase& c : cases) {
        run_manual(c.keys, nullptr, [&c](const test_support::TestPc&, const image::SharedState& s, int status) {
            ASSERT_EQ(status, RETURNED) << c.name;
            image::Lut expected = image::initial_lut();
            // The fill has to come before the painted entries are set, or it would wipe them out.
            if (c.replaced) expected.file_bytes().fill(contrast::TRANSPARENT_ENTRY);
            for (const auto& [value, colour] : c.changed) expected.file_bytes()[static_cast<size_t>(value)] = colour;
            EXPECT_EQ(s.display.LUT, expected) << c.name;
        });
    }
}

// The n answer leaves 16 everywhere but in 15-19, which hold 3. The strip, ticks and question line
// must follow the saved table without the screen being left.
TEST(ManualStretch, AfterASaveTheStripShowsTheNewLut) {
    run_manual(PAINT_15_TO_19 + Keys{"S", "n"}, nullptr,
               [](const test_support::TestPc& test_pc, const image::SharedState&, int status) {
                   ASSERT_EQ(status, 3);
                   EXPECT_EQ(pixel(contrast::bar_column(17), STRIP_ROW), 3);
                   // Unpainted entries are 16 now and show as colour 0.
                   EXPECT_EQ(pixel(contrast::bar_column(100), STRIP_ROW), 0);
                   // The colour changes are at 15 and 20 now.
                   EXPECT_EQ(pixel(2 * 15 + 64, 330), 2);
                   // Value 19 is the last in colour 3, so the tick for the change at 20 stands on
                   // its second column, 104.
                   EXPECT_EQ(pixel(2 * 20 + 64, 330), 2);
                   // The default table's change at 32 is gone, and its tick with it.
                   EXPECT_EQ(pixel(2 * 32 + 64, 330), 0);
                   // The cursor keeps its place after a save; the first change is now at 15, so a
                   // fresh start would have put it on index 15.
                   expect_cursor_on(16, "after the save");
                   // The question's text has been cleared from the line.
                   EXPECT_EQ(test_pc.row_text(23, 0).substr(17, 44), std::string(44, ' '));
               });
}

struct PreviewCase {
    std::string name;
    std::string answer;
    // Colours expected on the image page for pixels of value 17, which is painted, and value 100,
    // which is not. With overlay, 100 keeps its default colour 100 / 16 = 6.
    uint8_t value_17;
    uint8_t value_100;
};

TEST(ManualStretch, PreviewShowsTheWorkingCopyOrThePendingTable) {
    const std::vector<PreviewCase> cases = {
        {"overlay: the LUT with the painting", "y", 3, 6},
        {"no overlay: unpainted values are black", "n", 3, 0},
    };
    for (const PreviewCase& c : cases) {
        // "?" is no answer: the question comes again. Enter is for the image display.
        run_manual(PAINT_15_TO_19 + Keys{"Space", "?", c.answer, "Enter"}, nullptr,
                   [&c](const test_support::TestPc&, const image::SharedState& s, int status) {
                       ASSERT_EQ(status, 3) << c.name;
                       const auto shown = [&s](int line, int p) {
                           return pixel(s.image.view.window_column + p, s.image.view.window_row + line, 1);
                       };
                       EXPECT_EQ(shown(0, 17), c.value_17) << c.name;
                       EXPECT_EQ(shown(0, 100), c.value_100) << c.name;
                       // Enter has ended the image display, so page 0 with the stretch screen is
                       // showing again.
                       EXPECT_EQ(pc::machine().video.display_page(), 0) << c.name;
                       // A preview works on a copy, so the saved LUT stays as it was.
                       EXPECT_EQ(s.display.LUT, image::initial_lut()) << c.name;
                       expect_cursor_on(16, c.name);
                   });
    }
}

// Down from colour 0 wraps to 15 and Up from 15 wraps to 0. In the second run Down, Up, Up
// therefore ends on colour 1, which the three Enter keys paint on the start value 15.
TEST(ManualStretch, TheSelectionMarksWrapThroughTheSixteenColours) {
    run_manual({"Down"}, nullptr, [](const test_support::TestPc&, const image::SharedState&, int status) {
        ASSERT_EQ(status, 3);
        // Colour 15 is at the top of the legend, rows 32-47.
        for (int row = 32; row <= 47; ++row) EXPECT_EQ(pixel(601, row), 15) << row;
        // The mark beside colour 0 was erased when the selection moved.
        EXPECT_EQ(pixel(601, 280), 0);
    });
    run_manual({"Down", "Up", "Up", "Enter", "Enter", "Enter", "S", "y", "Esc"}, nullptr,
               [](const test_support::TestPc&, const image::SharedState& s, int status) {
                   ASSERT_EQ(status, RETURNED);
                   EXPECT_EQ(s.display.LUT[15], 1);
               });
}

// Help covers the screen, so everything is drawn again from the stored state. The redraw gives a
// value's first column the bar colour and its second the pending colour, and unlike painting it
// includes the base row.
TEST(ManualStretch, HelpRedrawsThePaintingInBothColumns) {
    const StateSetup own_palette = [](image::SharedState& s) {
        // All 16 registers differ, so a register that was left out or swapped would show.
        s.display.palette = {{0, 9, 18, 27, 36, 45, 54, 63, 1, 2, 3, 4, 5, 6, 7, 8}, 0};
    };
    run_manual(PAINT_15_TO_19 + Keys{"h"}, own_palette,
               [](const test_support::TestPc&, const image::SharedState& s, int status) {
                   ASSERT_EQ(status, 3);
                   // Index 18 (value 17): bar colour and pending colour 3, base included.
                   EXPECT_EQ(pixel(2 * 18 + 63, 299), 3);
                   EXPECT_EQ(pixel(2 * 18 + 64, 299), 3);
                   // Index 30 (value 29): unpainted, bar colour 7 and a pending 16 drawn as 0.
                   EXPECT_EQ(pixel(2 * 30 + 63, 299), 7);
                   EXPECT_EQ(pixel(2 * 30 + 63, 299 - s.histogram_cache.bar_heights[29]), 7);
                   EXPECT_EQ(pixel(2 * 30 + 64, 299), 0);
                   // Index 201 (value 200) has no pixels: only the axis.
                   EXPECT_EQ(pixel(2 * 201 + 63, 299), 2);
                   // The base row has only the axis here, and a value without pixels gets no bar
                   // above it.
                   EXPECT_EQ(pixel(2 * 201 + 63, 298), 0);
                   expect_cursor_on(16, "after help");
                   EXPECT_EQ(pixel(590, 287), 0);
                   // The screen comes back in the image's own palette.
                   for (int k = 0; k < 16; ++k) {
                       EXPECT_EQ(pc::machine().video.palette_register(k),
                                 s.display.palette.registers[static_cast<size_t>(k)]);
                   }
               });
}

}  // namespace
