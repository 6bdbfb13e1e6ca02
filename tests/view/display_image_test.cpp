/*
 * Draws stored images with view::display_image and checks the result pixel by pixel, in video
 * memory and partly in the rendered frame. A test fills the store, sets the dimensions and the
 * view as loading would, switches to the EGA graphics mode and then calls display(). Backgrounds
 * are painted between the mode switch and that call, so that pixels which must stay untouched can
 * be told from drawn ones. Window and origin rows name the row above the first line, because
 * screen rows count from 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/renderer.h"
#include "support/ega_colours.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "view/display.h"

namespace {

using image::ViewRecord;

constexpr image::PageSelector DRAW_PAGE_1_NO_WAIT = image::PageSelector::PAGE_1;

// For painting backgrounds in a known colour.
constexpr image::Lut IDENTITY = [] {
    // With this table a byte below 16 is drawn as the colour of the same number.
    image::Lut lut{};
    for (int v = 0; v < 256; ++v) lut.file_bytes()[static_cast<size_t>(v)] = static_cast<uint8_t>(v);
    return lut;
}();

// Neighbouring pixels differ by 7 and neighbouring lines by 31, modulo 256, so a picture shifted
// by one column or line does not match.
uint8_t pattern(int line, int pixel) {
    return static_cast<uint8_t>(line * 31 + pixel * 7);
}

// Fills the store with an image of the given size and sets dimensions to it.
void store_image(image::ImageStore& store, int lines, int pixels, image::Dimensions& dimensions) {
    std::vector<uint8_t> row(static_cast<size_t>(pixels));
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) row[static_cast<size_t>(p)] = pattern(l, p);
        image::store_line(store, row, l, pixels);
    }
    // The third dimension is the width in groups of four pixels, rounded up: 100 gives 25 and 13
    // gives 4.
    dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels), static_cast<int16_t>((pixels + 3) / 4)};
}

// The view image loading sets: centred, both placements alike.
ViewRecord view_after_load(int lines, int pixels) {
    // Rounds the centred column to the nearest multiple of 8. For 100 pixels (640 - 100) / 2 is
    // 270, and 274 / 8 * 8 gives 272; the row is (320 - 100) / 2 = 110.
    const auto x0 = static_cast<int16_t>(((640 - pixels) / 2 + 4) / 8 * 8);
    const auto y0 = static_cast<int16_t>((320 - lines) / 2);
    return {1, static_cast<int16_t>(lines), 1, static_cast<int16_t>(pixels), x0, y0, x0, y0};
}

// Screen rows count from 1.
uint8_t colour_at(int page, int x, int row) {
    return pc::machine().video.pixel(page, x, row - 1);
}

// Bundles the parts of the shared state that display_image takes, so that the tests name just the
// store, the state and the page.
void display(const image::ImageStore& store, image::SharedState& s, image::PageSelector selector) {
    const view::DisplayItems items{.store = store, .image = s.image, .display = s.display, .page_selector = selector};
    view::display_image(items);
}

std::array<uint8_t, 3> frame_rgb(const pc::Frame& frame, int x, int row) {
    // The frame holds three bytes a pixel, row after row. In a frame 640 wide, column 272 of row
    // 111 starts at (110 * 640 + 272) * 3 = 212016.
    const size_t at = (static_cast<size_t>(row - 1) * static_cast<size_t>(frame.width_px) + static_cast<size_t>(x)) * 3;
    return {frame.rgb[at], frame.rgb[at + 1], frame.rgb[at + 2]};
}

// Uses the renderer's own widening from 6 to 8 bits, so the expected colours follow its rounding.
std::array<uint8_t, 3> expanded(pc::Rgb6 c) {
    return {pc::expand_6bit(c.r), pc::expand_6bit(c.g), pc::expand_6bit(c.b)};
}

struct AdapterCase {
    pc::AdapterKind kind;
    int32_t grey_ramp;
};

class DisplayOnAdapter : public testing::TestWithParam<AdapterCase> {};

TEST_P(DisplayOnAdapter, PlacesEveryPixelThroughTheLutAndShowsItsColour) {
    test_support::TestPc test_pc(GetParam().kind);
    image::SharedState s;
    image::ImageStore store;
    s.display.palette.grey_ramp = GetParam().grey_ramp;
    store_image(store, 100, 100, s.image.dimensions);
    s.image.view = view_after_load(100, 100);
    s.display.exact_placement = true;  // as loading sets it for a width that is not a multiple of 8
    ASSERT_EQ(s.image.view.window_column, 272);
    ASSERT_EQ(s.image.view.window_row, 110);
    ui::set_video_mode(ui::MODE_EGA);
    display(store, s, DRAW_PAGE_1_NO_WAIT);

    for (int l = 1; l <= 100; ++l) {
        for (int p = 1; p <= 100; ++p) {
            // The default table sends a value to colour value / 16, so 16 neighbouring values
            // share one colour.
            ASSERT_EQ(colour_at(1, 271 + p, 110 + l), pattern(l - 1, p - 1) / 16) << "line " << l << " pixel " << p;
        }
    }
    // The picture takes rows 111 to 210 and columns 272 to 371. The rows and columns right next to
    // it must stay black.
    for (int row : {110, 211}) EXPECT_EQ(colour_at(1, 300, row), 0) << "row " << row;
    for (int x : {271, 372}) EXPECT_EQ(colour_at(1, x, 150), 0) << "column " << x;

    // Index k is grey (4k, 4k, 4k) on the VGA ramp, index 15 keeps the white of
    // entry 63; the EGA shows the colour of palette register k.
    pc::Frame frame;
    pc::render_frame(pc::machine().video, true, frame);
    ASSERT_EQ(frame.width_px, 640);
    // One line is enough to meet all 16 colours: its values rise in steps of 7 from 0 to 252
    // within the first 37 pixels.
    for (int p = 1; p <= 100; ++p) {
        const int index = pattern(0, p - 1) / 16;
        const uint8_t reg = s.display.palette.registers[static_cast<size_t>(index)];
        std::array<uint8_t, 3> want{};
        if (GetParam().grey_ramp == 1) {
            // The ramp would give 4 * 15 = 60 for the last index, but that one is full white, 63.
            const auto level = static_cast<uint8_t>(index == 15 ? 63 : 4 * index);
            want = expanded({level, level, level});
        } else {
            want = test_support::ega_rgb8(reg);
        }
        ASSERT_EQ(frame_rgb(frame, 271 + p, 111), want) << "pixel " << p << " index " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, DisplayOnAdapter,
                         testing::Values(AdapterCase{pc::AdapterKind::VGA, 1}, AdapterCase{pc::AdapterKind::EGA, 0}),
                         [](const auto& param_info) {
                             // The suffix becomes part of the test's name, where GoogleTest allows
                             // letters, digits and underscores.
                             return std::string(param_info.param.kind == pc::AdapterKind::VGA ? "vga" : "ega");
                         });

TEST(DisplayImage, DefaultLutShowsTheLowestSliceBlackAndTheHighestWhiteOnTheEga) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    image::SharedState s;
    image::ImageStore store;
    s.display.palette.grey_ramp = 0;
    std::array<uint8_t, 32> row{};
    // Values 0 to 15 fall into the lowest slice, colour 0, and 240 to 255 into the highest, colour
    // 15.
    for (int i = 0; i < 16; ++i) {
        row[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        row[static_cast<size_t>(16 + i)] = static_cast<uint8_t>(240 + i);
    }
    image::store_line(store, row, 0, 32);
    s.image.dimensions = {1, 32, 8};
    s.image.view = view_after_load(1, 32);
    ui::set_video_mode(ui::MODE_EGA);
    display(store, s, DRAW_PAGE_1_NO_WAIT);

    pc::Frame frame;
    pc::render_frame(pc::machine().video, true, frame);
    const int row_y = s.image.view.window_row + 1;
    for (int i = 0; i < 32; ++i) {
        const std::array<uint8_t, 3> want =
            i < 16 ? std::array<uint8_t, 3>{0, 0, 0} : std::array<uint8_t, 3>{255, 255, 255};
        EXPECT_EQ(frame_rgb(frame, s.image.view.window_column + i, row_y), want)
            << "value " << int(row[static_cast<size_t>(i)]);
    }
}

TEST(DisplayImage, LutBarHoldsEveryValueFromRow288UpAndKeepsOnlyTheLowFourBits) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    // With the identity table the entries go beyond 15, which shows what the bar does with the
    // upper four bits: 200 must come out as 200 & 15 = 8.
    for (int v = 0; v < 256; ++v) s.display.LUT.file_bytes()[static_cast<size_t>(v)] = static_cast<uint8_t>(v);
    ui::set_video_mode(ui::MODE_EGA);
    // Something to the left and right of the bar, and above and below it, that must stay.
    ui::set_write_mode_2();
    for (int row = 30; row <= 292; ++row) {
        ui::draw_pixels(1, 582, s.display.row_offsets[row], IDENTITY, 1, std::array<uint8_t, 1>{9}.data());
        ui::draw_pixels(1, 600, s.display.row_offsets[row], IDENTITY, 1, std::array<uint8_t, 1>{9}.data());
    }
    ui::reset_write_mode();
    display(store, s, DRAW_PAGE_1_NO_WAIT);

    for (int v = 0; v < 256; ++v) {
        for (int x = 584; x <= 599; ++x)
            ASSERT_EQ(colour_at(1, x, 288 - v), v & 15) << "value " << v << " column " << x;
        EXPECT_EQ(colour_at(1, 583, 288 - v), 0);
    }
    for (int row : {32, 289}) EXPECT_EQ(colour_at(1, 590, row), 0) << "row " << row;
    // The painted columns on both sides keep their 9, so the bar neither spreads nor clears the
    // page.
    EXPECT_EQ(colour_at(1, 582, 100), 9);
    EXPECT_EQ(colour_at(1, 600, 100), 9);
}

TEST(DisplayImage, WholeStoreFillsColumns64To575AndLeavesTheLutBarUncovered) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 256, 512, s.image.dimensions);
    s.image.view = view_after_load(256, 512);
    ASSERT_EQ(s.image.view.window_column, 64);
    ui::set_video_mode(ui::MODE_EGA);
    display(store, s, DRAW_PAGE_1_NO_WAIT);

    for (int l : {1, 128, 129, 256}) {
        for (int p : {1, 2, 511, 512}) {
            EXPECT_EQ(colour_at(1, 63 + p, 32 + l), pattern(l - 1, p - 1) / 16) << "line " << l << " pixel " << p;
        }
    }
    EXPECT_EQ(colour_at(1, 576, 100), 0);
    EXPECT_EQ(colour_at(1, 63, 100), 0);
    // The bar begins at column 584, eight columns behind the picture's last one, 575.
    for (int v : {0, 100, 255}) EXPECT_EQ(colour_at(1, 590, 288 - v), v / 16);
}

// drawn_pixels is how many of the 13 pixels reach the screen: all of them, or the 8 that fill one
// whole byte.
struct NarrowCase {
    const char* name;
    bool exact_placement;
    int drawn_pixels;
};

class NarrowImage : public testing::TestWithParam<NarrowCase> {};

// Thirteen pixels from an odd column: the exact placement writes all of them at
// the origin column and row and keeps the neighbours in the same bytes; the byte
// writer starts at the window column and row and drops the last 13 mod 8.
TEST_P(NarrowImage, DrawsTheWholeWidthOnlyWithTheExactPlacement) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 3, 13, s.image.dimensions);
    s.image.view = {1, 3, 1, 13, 96, 40, 101, 43};
    s.display.exact_placement = GetParam().exact_placement;
    const int first_column = s.display.exact_placement ? 101 : 96;
    const int first_row = s.display.exact_placement ? 44 : 41;
    ui::set_video_mode(ui::MODE_EGA);
    ui::set_write_mode_2();
    std::array<uint8_t, 32> nines{};
    nines.fill(9);
    // Covers columns 88 to 119 on rows 41 to 46, which holds both placements with a margin at the
    // sides.
    for (int row = 41; row <= 46; ++row) ui::draw_pixels(1, 88, s.display.row_offsets[row], IDENTITY, 32, nines.data());
    ui::reset_write_mode();
    // Once no entry is 9, a 9 on the screen can only be background, and a drawn pixel cannot pass
    // for an untouched one.
    for (auto& entry : s.display.LUT.file_bytes())
        entry = static_cast<uint8_t>(entry == 9 ? 8 : entry);  // no value shows as 9
    display(store, s, DRAW_PAGE_1_NO_WAIT);

    for (int row = 41; row <= 46; ++row) {
        const int l = row - first_row + 1;
        for (int x = 88; x < 120; ++x) {
            const int p = x - first_column + 1;
            const bool drawn = l >= 1 && l <= 3 && p >= 1 && p <= GetParam().drawn_pixels;
            const int want = drawn ? s.display.LUT[pattern(l - 1, p - 1)] : 9;
            ASSERT_EQ(colour_at(1, x, row), want) << GetParam().name << " row " << row << " column " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, NarrowImage,
                         testing::Values(NarrowCase{"exact", true, 13}, NarrowCase{"byte_aligned", false, 8}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// waits tells whether display_image must take a key before it returns.
struct SelectorCase {
    image::PageSelector selector;
    int page;
    bool waits;
};

class PageSelector : public testing::TestWithParam<SelectorCase> {};

TEST_P(PageSelector, ChoosesThePageAndWhetherToWait) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 8, 8, s.image.dimensions);
    s.image.view = view_after_load(8, 8);
    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_1();
    // Starts on the page that is not the expected one, so the page shown at the end must come from
    // display_image.
    if (GetParam().page == 1) ui::show_page_0();
    // The key serves as a probe: a selector that waits takes it out of the queue, and the others
    // leave it there, which has_key() tells below.
    test_pc.press("Esc");
    display(store, s, GetParam().selector);

    const int other = 1 - GetParam().page;
    EXPECT_EQ(pc::machine().video.display_page(), GetParam().page);
    EXPECT_EQ(colour_at(GetParam().page, s.image.view.window_column + 7, s.image.view.window_row + 8),
              pattern(7, 7) / 16);
    // Row 33 is the top of the bar, value 255 and colour 15. The same place on the other page must
    // still be black.
    EXPECT_EQ(colour_at(GetParam().page, 590, 288 - 255), 15);
    EXPECT_EQ(colour_at(other, 590, 288 - 255), 0);
    EXPECT_EQ(test_pc.machine.keyboard.has_key(), !GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(Selectors, PageSelector,
                         testing::Values(SelectorCase{image::PageSelector::PAGE_1_THEN_KEY, 1, true},
                                         SelectorCase{image::PageSelector::PAGE_1, 1, false},
                                         SelectorCase{image::PageSelector::PAGE_0, 0, false}),
                         [](const auto& param_info) {
                             return "selector_" + std::to_string(static_cast<int>(param_info.param.selector));
                         });

TEST(DisplayImage, SelectorOneWaitsForAKey) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 8, 8, s.image.dimensions);
    s.image.view = view_after_load(8, 8);
    ui::set_video_mode(ui::MODE_EGA);
    // With no key queued the call cannot return, so the run ends with the waiting status 3.
    EXPECT_EQ(test_support::run_until_end([&] { display(store, s, image::PageSelector::PAGE_1_THEN_KEY); }), 3);
}

// The state is left as constructed and the store gets no lines, so the bar must not depend on an
// image.
TEST(DisplayImage, EmptyViewDrawsOnlyTheLutBar) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    ui::set_video_mode(ui::MODE_EGA);
    display(store, s, DRAW_PAGE_1_NO_WAIT);
    EXPECT_EQ(colour_at(1, 590, 288 - 255), 15);
    EXPECT_EQ(colour_at(1, 0, 1), 0);
    // Write mode 0 and a full bit mask are what plain byte writes need. If either stayed changed,
    // later drawing would come out wrong.
    EXPECT_EQ(pc::machine().video.write_mode(), 0);
    EXPECT_EQ(pc::machine().video.bit_mask(), 0xFF);
}

}  // namespace
