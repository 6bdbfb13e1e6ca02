/*
 * Drives the zoom and subimage commands through queued keys and checks the pixels, texts and bells
 * they leave. Each case builds its own ZoomPc, sets a box in screen coordinates, queues the keys
 * and then runs the command, which either returns or ends waiting once the keys are used up.
 * Zooming is expected to draw on page 0 and leave a cursor running there, while a subimage stays
 * on page 1 and changes the stored view. Expected colours are worked out from pattern() and the
 * LUT.
 */
#include "view/zoom.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "ui/screen.h"
#include "view/cursor.h"
#include "view/zoom_limits.h"
#include "view_fixture.h"

namespace {

using view_test::colour_at;
using view_test::ENDED_WAITING;
using view_test::pattern;
using view_test::RETURNED;
using view_test::ViewPc;

// 100 x 100 at window column 272 and row 110: columns 272-371, rows 111-210.
struct ZoomPc : ViewPc {
    ZoomPc() : ViewPc(100, 100) {}
    view::ZoomItems items() {
        return {.store = store,
                .image = state.image,
                .display = state.display,
                .selection_box = state.selection.selection_box};
    }
    int command(view::DrawingMode drawing_mode) {
        view::ZoomItems zoom = items();
        // Keys must be queued before this call. The result is RETURNED when the command finishes
        // by itself and ENDED_WAITING when it still wants a key.
        return test_support::run_until_end([&] { view::zoom_command(zoom, drawing_mode); });
    }
    // Corners are screen columns and rows, both inclusive: 300 to 319 is 20 pixels, and with the
    // window at 272 it starts at pixel 29.
    void set_box(int x1, int y1, int x2, int y2) {
        state.selection.selection_box = {int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)};
    }
    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names) pc.press(name);
    }
};

// The X limit depends on whole bytes, not pixels: 64 pixels are 8 bytes and allow 9, while one
// pixel more makes 9 bytes and allows 8. The expected values all equal 76 divided by the bytes,
// cut. Y depends on the height itself.
TEST(ZoomLimits, FollowFromTheBoxBytesAndHeight) {
    EXPECT_EQ(view::x_zoom_limit(64), 9);
    EXPECT_EQ(view::x_zoom_limit(65), 8);
    EXPECT_EQ(view::x_zoom_limit(100), 5);
    EXPECT_EQ(view::x_zoom_limit(7), 76);
    EXPECT_EQ(view::x_zoom_limit(512), 1);
    EXPECT_EQ(view::y_zoom_limit(50), 6);
    EXPECT_EQ(view::y_zoom_limit(256), 1);
}

// The expected X values step through 1, 2, 4 and 8, starting at the largest within the limit: a
// width of 100 has limit 5 and so starts at 4. Y steps by one and starts at its limit, 6 for a
// height of 50.
struct ChoiceCase {
    const char* name;
    int width_px;
    int height_px;
    bool caps;
    std::vector<const char*> keys;
    int x_zoom;
    int y_zoom;
};

const ChoiceCase CHOICES[] = {
    {"w64_starts_at_8", 64, 50, false, {}, 8, 6},
    {"w100_starts_at_4", 100, 50, false, {}, 4, 6},
    {"w100_right_wraps_to_1", 100, 50, false, {"Right"}, 1, 6},
    {"w100_left", 100, 50, false, {"Left"}, 2, 6},
    {"w100_left_wraps_to_4", 100, 50, false, {"Left", "Left", "Left"}, 4, 6},
    {"w64_right_wraps_to_1", 64, 50, false, {"Right"}, 1, 6},
    {"w64_left_to_4", 64, 50, false, {"Left"}, 4, 6},
    {"h50_right_wraps_to_1", 64, 50, true, {"Right"}, 8, 1},
    {"h50_left", 64, 50, true, {"Left"}, 8, 5},
    {"h50_right_twice", 64, 50, true, {"Right", "Right"}, 8, 2},
    {"w512_only_1", 512, 256, false, {"Left", "Right"}, 1, 1},
};

TEST(Zoom, TheMagnificationsStartAtTheirLimitsAndWrapAround) {
    for (const ChoiceCase& c : CHOICES) {
        ZoomPc z;
        const image::SelectionBox box{100, 30, int16_t(100 + c.width_px - 1), int16_t(30 + c.height_px - 1)};
        // With Caps Lock on the arrows change Y instead of X. It is switched off again before
        // Enter.
        if (c.caps) z.pc.toggle_caps();
        for (const char* key : c.keys) z.pc.press(key);
        if (c.caps) z.pc.toggle_caps();
        z.pc.press("Enter");
        view::ZoomPlacement placement;
        bool chosen = false;
        EXPECT_EQ(test_support::run_until_end(
                      [&] { chosen = view::choose_magnification(box, z.state.display.palette, placement); }),
                  RETURNED)
            << c.name;
        EXPECT_TRUE(chosen) << c.name;
        EXPECT_EQ(placement.x_zoom, c.x_zoom) << c.name;
        EXPECT_EQ(placement.y_zoom, c.y_zoom) << c.name;
        // The picture is centred by whole bytes. A width of 100 is 13 bytes, so X = 4 starts at
        // byte (80 - 52) / 2 = 14; a height of 50 at Y = 6 starts at row (310 - 300) / 2 = 5.
        const int bytes = (c.width_px - 1) / 8 + 1;
        EXPECT_EQ(placement.byte_column, (80 - c.x_zoom * bytes) / 2) << c.name;
        EXPECT_EQ(placement.start_row, (310 - c.y_zoom * c.height_px) / 2) << c.name;
        // The choice must wipe its text from row 23 before it returns.
        EXPECT_EQ(z.text(1, 23, 0, 80), std::string(80, ' ')) << c.name;
    }
}

// With no key queued the choice stops at its prompt, so the fields can be read while still on
// screen. The box is 64 x 50, hence 8 and 6.
TEST(Zoom, TheChoiceShowsBothFieldsAndEscGivesUp) {
    ZoomPc z;
    z.set_box(280, 120, 343, 169);
    view::ZoomPlacement placement;
    EXPECT_EQ(test_support::run_until_end([&] {
                  view::choose_magnification(z.state.selection.selection_box, z.state.display.palette, placement);
              }),
              ENDED_WAITING);
    EXPECT_EQ(z.text(1, 23, 10, 52), "\xB3 Selected X-Zoom =  8 \xB3    \xB3 Selected Y-Zoom =  6 \xB3");
    EXPECT_EQ(z.pc.attr(23, 12, 1), 7);

    ZoomPc left;
    left.set_box(280, 120, 343, 169);
    left.keys({"Esc"});
    const image::ViewRecord view_before = left.state.image.view;
    // The fixture sets this to true for a width of 100. Starting from false shows that giving up
    // leaves the flag as it was.
    left.state.display.exact_placement = false;
    EXPECT_EQ(left.command(view::DRAW_ZOOM), RETURNED);
    EXPECT_EQ(left.pc.machine.video.display_page(), 1);
    EXPECT_EQ(left.state.image.view, view_before);
    EXPECT_FALSE(left.state.display.exact_placement);
}

struct PictureCase {
    std::vector<const char*> keys;
    int x_zoom;
};

// A box of 20 x 10 pixels from pixel 29, line 30: 3 bytes, so X up to 25 and Y
// up to 30 (rows 5-304). With X = 1, 2 or 4 each line ends with the four
// enlarged pixels of value 0 that fill its last group; X = 8 writes the 20
// pixels alone, 160 columns from byte (80 - 24) / 2 = 28.
TEST(Zoom, EachMagnificationDrawsTheBoxEnlargedWithTheLastGroupFilledWithZero) {
    for (const PictureCase& c :
         {PictureCase{{"Right"}, 1}, PictureCase{{"Left", "Left"}, 2}, PictureCase{{"Left"}, 4}, PictureCase{{}, 8}}) {
        ZoomPc z;
        z.state.display.LUT.set(0, image::ColourIndex(12));  // no pattern value below shows as 12 otherwise
        for (int v = 1; v < 256; ++v)
            if (z.state.display.LUT[size_t(v)] == 12) z.state.display.LUT.set(size_t(v), image::ColourIndex(11));
        // Stale buffer contents would show as colour 14 (0xEE & 15) in the filled group, where
        // value 0 shows as 12.
        z.state.image.line_buffer.fill(0xEE);
        z.set_box(300, 140, 319, 149);
        for (const char* key : c.keys) z.pc.press(key);
        z.pc.press("Enter");
        // After drawing, the command waits for cursor keys, so it does not return here.
        EXPECT_EQ(z.command(view::DRAW_ZOOM), ENDED_WAITING) << c.x_zoom;
        EXPECT_EQ(z.pc.machine.video.display_page(), 0);

        const int z_byte = (80 - c.x_zoom * 3) / 2;
        const int first_column = 8 * z_byte;
        const int width_px = c.x_zoom == 8 ? 160 : 24 * c.x_zoom;
        for (int k = 0; k < 10; ++k) {
            // The first and last row of each enlarged line; the cross stands on rows 15-25.
            for (int row : {5 + 30 * k, 34 + 30 * k}) {
                // Eight columns on either side are included, so that drawing beyond the picture's
                // edges fails too.
                for (int x = first_column - 8; x < first_column + width_px + 8; ++x) {
                    const int u = x - first_column;
                    int want = 0;
                    if (u >= 0 && u < width_px) {
                        const int j = u / c.x_zoom;
                        want = z.state.display.LUT[j < 20 ? pattern(29 + k, 28 + j) : 0];
                    }
                    ASSERT_EQ(colour_at(0, x, row), want) << "X " << c.x_zoom << " line " << k << " column " << x;
                }
            }
        }
        // Rows 4 and 305 lie just outside the ten lines of 30 rows each, 5 to 304.
        EXPECT_EQ(colour_at(0, first_column, 4), 0);
        EXPECT_EQ(colour_at(0, first_column, 305), 0);
        EXPECT_EQ(colour_at(0, 590, 288 - 255), z.state.display.LUT[255]);
        EXPECT_EQ(z.text(0, 23, 14, 3), "X =");
    }
}

TEST(Zoom, TheCursorReadsTheBoxAndCannotLeaveIt) {
    ZoomPc z;
    z.set_box(300, 140, 319, 149);
    // X = 8, Y = 30: the cross starts at (4 + 224, 15 + 5) over pixel 29, line 30.
    z.keys({"Enter", "Left", "Up", "Right", "Down"});
    EXPECT_EQ(z.command(view::DRAW_ZOOM), ENDED_WAITING);
    // Left and Up would leave the box from its first pixel and only ring; Right and Down each move
    // by one image pixel.
    EXPECT_EQ(z.pc.machine.bells(), 2u);
    EXPECT_EQ(z.text(0, 23, 18, 3), " 30");
    EXPECT_EQ(z.text(0, 23, 29, 3), " 31");
    const std::string value = std::to_string(pattern(30, 29));
    EXPECT_EQ(z.text(0, 23, 45, 3), std::string(3 - value.size(), ' ') + value);
    // The cross moved by 8 and by 30: its arm is on column 236, the old one's gone.
    const uint8_t under = z.state.display.LUT[pattern(30, 29)];
    // The cross centre is now at row 50, so row 52 is on its vertical arm. The arm is 14 over
    // colours below 14 and 0 over the others.
    EXPECT_EQ(colour_at(0, 236, 52), under < 14 ? 14 : 0);
    EXPECT_EQ(colour_at(0, 228, 15), z.state.display.LUT[pattern(29, 28)]);

    ZoomPc far;
    far.set_box(300, 140, 319, 149);
    far.keys({"Enter"});
    far.pc.toggle_caps();
    far.keys({"Right", "Right", "Down"});  // 10 is inside, 20 and the 10 lines down are not
    EXPECT_EQ(far.command(view::DRAW_ZOOM), ENDED_WAITING);
    EXPECT_EQ(far.pc.machine.bells(), 2u);
    EXPECT_EQ(far.text(0, 23, 18, 3), " 39");
    EXPECT_EQ(far.text(0, 23, 29, 3), " 30");

    ZoomPc done;
    done.set_box(300, 140, 319, 149);
    done.keys({"Enter", "Enter", "Esc"});
    EXPECT_EQ(done.command(view::DRAW_ZOOM), RETURNED);
    EXPECT_EQ(done.pc.machine.bells(), 0u);
    // Leaving the cursor must put back the picture under the cross and clear the readout row.
    EXPECT_EQ(colour_at(0, 228, 15), done.state.display.LUT[pattern(29, 28)]);
    EXPECT_EQ(done.text(0, 23, 0, 80), std::string(80, ' '));
}

TEST(Subimage, TheBoxBecomesTheViewAndIsShownAloneWhereItWas) {
    ZoomPc z;
    z.set_box(300, 140, 339, 169);
    z.keys({"Space"});
    EXPECT_EQ(z.command(view::DRAW_SUBIMAGE), RETURNED);
    EXPECT_EQ(z.state.image.view, (image::ViewRecord{30, 59, 29, 68, 300, 139, 272, 110}));
    EXPECT_TRUE(z.state.display.exact_placement);
    // x1 + 40 / 3, (y1 - 1) + 30 / 3, and the single-precision 40 / 1.67 = 23.95 and 30 / 1.67 = 17.96 cut.
    EXPECT_EQ(z.state.selection.selection_box.x1, 313);
    EXPECT_EQ(z.state.selection.selection_box.y1, 149);
    // The far corner is measured from the same origin as the near one: 300 + 23 and 139 + 17.
    EXPECT_EQ(z.state.selection.selection_box.x2, 323);
    EXPECT_EQ(z.state.selection.selection_box.y2, 156);

    auto check_picture = [&](const char* when) {
        // The area checked is larger than the whole image (columns 272-371, rows 111-210), so any
        // remainder of it around the subimage is caught.
        for (int y = 100; y <= 220; ++y) {
            for (int x = 260; x <= 380; ++x) {
                const bool inside = x >= 300 && x <= 339 && y >= 140 && y <= 169;
                const int want = inside ? pattern(y - 111, x - 272) % 16 : 0;
                ASSERT_EQ(colour_at(1, x, y), want) << when << " at " << x << "," << y;
            }
        }
    };
    check_picture("subimage");
    // Redrawing from the stored view alone must give the same picture as the command did.
    ui::set_video_mode(ui::MODE_EGA);
    z.draw_image();
    check_picture("display");

    // The cursor starts in the new default box and cannot leave the subimage.
    z.pc.toggle_caps();
    // In this cursor Caps Lock steps by 20, not 10. From 313, 149, Left and Up leave the subimage,
    // Right and the first Down fit (333 and 169), and the second Down does not: three bells.
    z.keys({"Left", "Up", "Right", "Down", "Down"});
    view::CursorItems cursor{.store = z.store,
                             .image = z.state.image,
                             .display = z.state.display,
                             .selection_box = z.state.selection.selection_box,
                             .mode = z.state.selection.cursor_mode};
    EXPECT_EQ(test_support::run_until_end([&] { (void)view::run_cursor(cursor); }), ENDED_WAITING);
    EXPECT_EQ(z.pc.machine.bells(), 3u);
    EXPECT_EQ(z.text(1, 23, 18, 3), " 62");  // 313 + 20 - 272 + 1
    EXPECT_EQ(z.text(1, 23, 29, 3), " 59");  // 149 + 20 - 110, the subimage's last line
}

}  // namespace
