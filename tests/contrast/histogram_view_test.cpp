// The histogram inspection screen, driven by keys on the test PC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contrast/histogram_plot.h"
#include "contrast_test_support.h"
#include "ui/dialog.h"

namespace {

using contrast::HistogramMode;
using contrast_test::pixel;
using contrast_test::RETURNED;

constexpr const char* HEADING = "Mean value     Std. deviation     Skewness     Pointedness     Entropy";

// The remainder keeps values in 0 to 250, so 251 to 255 don't occur and have empty bars.
uint8_t scene(int l, int p) {
    return static_cast<uint8_t>((p * 3 + l * l) % 251);
}

// The digit array is copied with its explicit size, as it is not relied on to end in a null
// character. The text is always six characters wide, which the column positions in the tests
// depend on.
std::string count_text(uint32_t count) {
    const std::array<char, 6> digits = ui::format_6(count);
    return std::string(digits.data(), digits.size());
}

std::string number_text(int value) {
    const std::array<char, 3> digits = ui::format_3(value);
    return std::string(digits.data(), digits.size());
}

// The bar of value v: base pixel on row 299 and height pixels above it.
void expect_bar(const image::SharedState& s, int v, uint8_t base, uint8_t bar) {
    const int x = contrast::bar_column(v);
    // The height comes from the cache the command has just filled, so this checks the drawing
    // against the computed heights, not the heights themselves.
    const int height = s.histogram_cache.bar_heights[static_cast<size_t>(v)];
    EXPECT_EQ(pixel(x, 299), base) << "value " << v;
    for (int row = 299 - height; row < 299; ++row) ASSERT_EQ(pixel(x, row), bar) << "value " << v << " row " << row;
    // The pixel just above the bar must be background, which catches a bar drawn too tall. At the
    // full height of 256 the bar covers rows 43 to 298 and this looks at row 42.
    EXPECT_EQ(pixel(x, 298 - height), 0) << "value " << v;
}

// All keys are queued before the command starts, as it returns only once Esc is read. Two Right
// presses take the cursor from value 0 to 2, so the readouts, the highlighted bar and the bars it
// left can be checked on the final screen.
TEST(HistogramView, ShowsThePlotStatisticsAndTheCursorReadouts) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    image::SharedState s;
    image::ImageStore store;
    contrast::HistogramRecord record;
    contrast_test::load_image(store, s, 40, 80, scene);
    // Limits other than the defaults are planted here, so that the check at the end shows the view
    // resets them to 1 and 256.
    s.histogram_cache.left_limit = 30;
    s.histogram_cache.right_limit = 40;
    test_pc.press("Right");
    test_pc.press("Right");
    test_pc.press("Esc");

    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::HISTOGRAM_VIEW), RETURNED);

    // Bit 7 of a BIOS video mode only asks for the memory to be kept, so it is masked off before
    // the comparison.
    EXPECT_EQ(pc::machine().video.mode() & 0x7F, 0x10);
    EXPECT_EQ(test_pc.row_text(0, 0).substr(4, 70), HEADING);
    // Mean, standard deviation, skewness, pointedness and entropy of the 40 x 80
    // scene, worked out apart from the program (in double precision, far from
    // any rounding edge of the fourth decimal).
    EXPECT_EQ(test_pc.row_text(1, 0).substr(0, 75),
              "      125.5291          72.0892        -0.0077         1.8058        7.9494");
    EXPECT_TRUE(s.histogram_cache.statistics_valid);

    EXPECT_EQ(test_pc.row_text(23, 0).substr(17, 7), "N =   2");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(30, 13), "\x9F(N) = " + count_text(s.histogram_cache.histogram[2]));
    EXPECT_EQ(test_pc.row_text(22, 0).substr(15, 11), "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8");

    // Axes, the cursor bar of value 2 and the plain bars the cursor left.
    const int marker = 2 * 125 + 66;  // two columns a value, from the truncated mean
    for (int x = 64; x <= 575; ++x) {
        // The cursor recolours the base pixel of its value as well, so that column differs from
        // the rest of the axis.
        if (x == contrast::bar_column(2)) continue;
        ASSERT_EQ(pixel(x, 299), 2) << "axis column " << x;
    }
    for (int row = 43; row <= 299; ++row) ASSERT_EQ(pixel(64, row), 2) << "axis row " << row;
    expect_bar(s, 0, 2, 7);
    expect_bar(s, 1, 2, 7);
    expect_bar(s, 2, 10, 10);
    expect_bar(s, 200, 2, 7);
    // The mean 125.5291 is cut to 125, which puts the marker in column 2 * 125 + 66 = 316. It
    // spans the full bar height and stops above the axis on row 299.
    for (int row = 43; row <= 298; ++row) ASSERT_EQ(pixel(marker, row), 14) << "marker row " << row;
    // The second column of every value stays empty, the marker's apart.
    for (int v = 0; v < 256; ++v) {
        if (contrast::bar_column(v) + 1 == marker) continue;
        ASSERT_EQ(pixel(contrast::bar_column(v) + 1, 250), 0) << "value " << v;
    }
    EXPECT_EQ(s.histogram_cache.left_limit, 1);
    EXPECT_EQ(s.histogram_cache.right_limit, 256);
}

// The field bells counts only the refused cursor moves; the Up key pressed in every case adds one
// more.
struct CursorCase {
    std::string name;
    int rights;
    int lefts;
    int value;
    uint32_t bells;
};

// The cursor starts at value 0, so 255 Right presses reach the last value without a bell and 257
// give two. A refused move leaves the cursor in place: it doesn't wrap round.
TEST(HistogramView, TheCursorStopsWithABellAtBothEnds) {
    const std::vector<CursorCase> cases = {
        {"left at value 0", 0, 1, 0, 1},
        {"right to the last value", 255, 0, 255, 0},
        {"right past the last value", 257, 0, 255, 2},
        {"there and back", 10, 4, 6, 0},
    };
    for (const CursorCase& c : cases) {
        // A new test PC for each case starts with no bells and an empty screen, so the bell count
        // below can be compared directly.
        test_support::TestPc test_pc(pc::AdapterKind::VGA);
        image::SharedState s;
        image::ImageStore store;
        contrast::HistogramRecord record;
        // Every value occurs 8 times, so all bars have the full height of 256 and row 100 lies
        // inside whichever bar the cursor is on.
        contrast_test::load_image(store, s, 8, 256, [](int, int p) { return static_cast<uint8_t>(p); });
        for (int i = 0; i < c.rights; ++i) test_pc.press("Right");
        for (int i = 0; i < c.lefts; ++i) test_pc.press("Left");
        test_pc.press("Up");  // refused by this screen
        test_pc.press("Esc");
        ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::HISTOGRAM_VIEW), RETURNED) << c.name;
        EXPECT_EQ(pc::machine().bells(), c.bells + 1) << c.name;
        EXPECT_EQ(test_pc.row_text(23, 0).substr(21, 3), number_text(c.value)) << c.name;
        EXPECT_EQ(pixel(contrast::bar_column(c.value), 100), 10) << c.name;
    }
}

// Help is asked for with the cursor on value 3, so a redraw that started over would show N = 0.
// Bar 0 must be plain again and bar 3 highlighted, along with the mode, display page and palette.
TEST(HistogramView, HelpRedrawsTheWholeScreenWithTheCursorWhereItWas) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    image::SharedState s;
    image::ImageStore store;
    contrast::HistogramRecord record;
    contrast_test::load_image(store, s, 40, 80, scene);
    test_pc.press("Right");
    test_pc.press("Right");
    test_pc.press("Right");
    test_pc.type("h");
    test_pc.press("Esc");

    // No help file is open: the page shows nothing and the screen comes back at once.
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::HISTOGRAM_VIEW), RETURNED);

    EXPECT_EQ(pc::machine().video.mode() & 0x7F, 0x10);
    EXPECT_EQ(pc::machine().video.display_page(), 0);
    EXPECT_EQ(test_pc.row_text(0, 0).substr(4, 70), HEADING);
    EXPECT_EQ(test_pc.row_text(23, 0).substr(17, 7), "N =   3");
    // The count follows the seven characters of its label, which starts in column 30.
    EXPECT_EQ(test_pc.row_text(23, 0).substr(37, 6), count_text(s.histogram_cache.histogram[3]));
    expect_bar(s, 0, 2, 7);
    expect_bar(s, 3, 10, 10);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(pc::machine().video.palette_register(k), ui::STANDARD_TEXT_PALETTE.registers[static_cast<size_t>(k)]);
}

// One test PC, store and state serve all three runs, because the cache under test lives in the
// state. Each run needs its own Esc, as the one before has used up the last.
TEST(HistogramView, CountsOnceForTwoCallsAndAgainAfterALoadOrTheFilters) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    image::SharedState s;
    image::ImageStore store;
    contrast::HistogramRecord record;
    contrast_test::load_image(store, s, 20, 50, [](int, int) { return uint8_t{40}; });
    test_pc.press("Esc");
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::HISTOGRAM_VIEW), RETURNED);
    EXPECT_EQ(s.histogram_cache.histogram[40], 1000u);
    // The statistics line is kept as text, so the second run can be shown to repeat it and the
    // third to replace it.
    const std::string first_statistics = test_pc.row_text(1, 0);

    // The same view over a changed store: the cached counts and statistics are shown.
    const image::HistogramKey key = s.histogram_cache.histogram_key;
    contrast_test::load_image(store, s, 20, 50, [](int, int) { return uint8_t{90}; });
    s.histogram_cache.histogram_key = key;
    test_pc.press("Esc");
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::HISTOGRAM_VIEW), RETURNED);
    EXPECT_EQ(s.histogram_cache.histogram[40], 1000u);
    EXPECT_EQ(test_pc.row_text(1, 0), first_statistics);

    // Loading, the Filters menu and the masking all invalidate the key this way.
    s.histogram_cache.histogram_key.first_line = -1;
    test_pc.press("Esc");
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::HISTOGRAM_VIEW), RETURNED);
    // A recount has to start from zero: had it added to the old counts, value 40 would still show
    // 1000.
    EXPECT_EQ(s.histogram_cache.histogram[40], 0u);
    EXPECT_EQ(s.histogram_cache.histogram[90], 1000u);
    EXPECT_NE(test_pc.row_text(1, 0), first_statistics);
}

}  // namespace
