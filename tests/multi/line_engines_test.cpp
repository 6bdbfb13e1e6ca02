// The engines over a small image in memory and a second file on disk.
#include "multi/line_engines.h"

#include <gtest/gtest.h>

#include "multi_test_support.h"

namespace {

using multi_test::Bytes;

// The mask reaches 100 at line 3, pixel 0; the two images cross, so NDVI has both signs.
uint8_t first_pixel(int line, int pixel) {
    return static_cast<uint8_t>(70 + line * 10 + pixel);
}
// Values run from 30 to 140. At (0, 0) the images hold 70 and 30, at (3, 0) 100 and 105, which
// gives the index a positive and a negative case.
uint8_t second_pixel(int line, int pixel) {
    return static_cast<uint8_t>(30 + line * 25 + pixel * 7);
}

class LineEngines : public testing::Test {
protected:
    // 4 lines of 6 pixels in memory; B.DAT the second image of the same size.
    void SetUp() override {
        scene.put_image(4, 6, first_pixel);
        write_second(multi_test::embedded_file(4, 6, 0, multi_test::image_lines(4, 6, 6, second_pixel)));
        // true says that the header stands at the front of B.DAT itself, and 6 is the length of a
        // line in the file. Tests with another file layout or name change this record before they
        // call lines().
        second = multi::SecondFile{"B.DAT", true, 6, 1};
    }
    void write_second(const Bytes& bytes) { multi_test::write_file("B.DAT", bytes); }
    multi::EngineLines lines() {
        return multi::EngineLines{.store = scene.store,
                                  .second_file = second,
                                  .selection = scene.selection,
                                  .dimensions = scene.state.image.dimensions,
                                  .first = first,
                                  .second = second_line};
    }
    // Expected image from a rule over both images' pixels.
    template <class Rule>
    Bytes expected(Rule rule) const {
        Bytes bytes;
        for (int l = 0; l < 4; ++l) {
            for (int p = 0; p < 6; ++p)
                bytes.push_back(static_cast<uint8_t>(rule(first_pixel(l, p), second_pixel(l, p))));
        }
        return bytes;
    }

    // As a member, the scratch directory exists before SetUp runs, so B.DAT is written inside it.
    multi_test::ScratchDirectory directory;
    test_support::TestPc pc;
    multi_test::Scene scene;
    multi::SecondFile second;
    image::LineBuffer first{};
    image::LineBuffer second_line{};
    // Starting from a failure means that done() can be true just when an engine has returned a
    // success.
    formats::FileResult result = formats::file_failure(formats::FileOutcome::READ_FAILED);
};

TEST_F(LineEngines, MaskingWithTheFullRangeCopiesTheSecondImage) {
    multi::EngineLines l = lines();
    result = multi::mask_engine(pc.machine.dos, l, 0, 255);
    EXPECT_TRUE(result.done());
    EXPECT_EQ(scene.image(), expected([](int, int b) { return b; }));
}

TEST_F(LineEngines, MaskingWith100To100KeepsOnlyWhereTheMaskIs100) {
    multi::EngineLines l = lines();
    result = multi::mask_engine(pc.machine.dos, l, 100, 100);
    Bytes want(24, 0);
    want[18] = second_pixel(3, 0);
    EXPECT_EQ(scene.image(), want);
}

TEST_F(LineEngines, NdviRewritesTheImageAndShowsItsProgress) {
    multi::EngineLines l = lines();
    result = multi::ndvi_engine(pc.machine.dos, l);
    EXPECT_TRUE(result.done());
    EXPECT_EQ(scene.image(), expected([](int a, int b) {
                  // Integer division truncates as the engine does: (0, 0) gives 256 * 40 / 100 =
                  // 102. (3, 0) gives 256 * -5 / 205 = -6, which is clipped to 0.
                  const int v = 256 * (a - b) / (a + b);
                  return v < 0 ? 0 : v > 255 ? 255 : v;
              }));
    EXPECT_EQ(result.lines, 4);
    EXPECT_EQ(result.pixels, 6);
    // After the last of 4 lines: 3 x 25.
    EXPECT_EQ(pc.row_text(18).substr(17, 36), "percentage of image processed:   75 ");
}

TEST_F(LineEngines, TheProgressLineShowsTheShareOfLinesDoneBeforeEachLine) {
    struct Case {
        int first_line;
        int last_line;
        int line;
        const char* text;
    };
    const std::array<Case, 4> cases{{
        {1, 256, 1, "percentage of image processed:   0"},
        {1, 4, 4, "percentage of image processed:   75"},
        {1, 3, 3, "percentage of image processed:   66"},
        {1, 256, 256, "percentage of image processed:   99"},
    }};
    for (const Case& c : cases) {
        const image::LoadSelection s{static_cast<int16_t>(c.first_line), static_cast<int16_t>(c.last_line), 1, 1, 1, 1};
        multi::show_line_progress(s, c.line);
        // One character more than the text is compared, to require a blank straight after the
        // number.
        EXPECT_EQ(pc.row_text(18).substr(17, std::string_view(c.text).size() + 1), std::string(c.text) + " ");
        EXPECT_EQ(pc.attr(18, 17), 46);
    }
}

// Both images hold the same pixels, so the ratio is 1 and the result trunc(240.29 - 116.14) = 124.
// The one zero put into the file shows which image divides: memory over file gives 255 there,
// while file over memory would give 0.
TEST_F(LineEngines, RatioingWithTheStartingBoxAndEqualImagesGives124Or255) {
    write_second(multi_test::embedded_file(4, 6, 0, multi_test::image_lines(4, 6, 6, [](int line, int pixel) {
                                               return line == 0 && pixel == 0 ? uint8_t{0} : first_pixel(line, pixel);
                                           })));
    multi::EngineLines l = lines();
    result = multi::ratio_engine(pc.machine.dos, l, multi::ratio_scaling(291, 131, 370, 200));
    EXPECT_TRUE(result.done());
    Bytes want(24, 124);
    want[0] = 255;  // a zero denominator
    EXPECT_EQ(scene.image(), want);
    EXPECT_EQ(result.lines, 4);
    EXPECT_EQ(result.pixels, 6);
}

TEST_F(LineEngines, ArithmeticWithTheFormsStartingValues) {
    multi::EngineLines l = lines();
    result = multi::arithmetic_engine(pc.machine.dos, l, multi::Coefficients{1, 2, 3});
    EXPECT_TRUE(result.done());
    // Both sides of the limit occur: (0, 0) gives 70 + 60 + 3 = 133, and (3, 5) gives 105 + 280 +
    // 3 = 388, held at 255.
    EXPECT_EQ(scene.image(), expected([](int a, int b) { return std::min(a + 2 * b + 3, 255); }));
    EXPECT_EQ(result.lines, 4);
}

TEST_F(LineEngines, ASecondFileShorterThanTheImageReadsAsZeros) {
    // The second file ends half-way through line 3 (0-based 2).
    Bytes file = multi_test::embedded_file(4, 6, 0, multi_test::image_lines(4, 6, 6, second_pixel));
    // 512 bytes of header, two full lines of 6 and 3 pixels of the third remain. The pixels from
    // index 2 * 6 + 3 = 15 on have no bytes in the file, yet the engine still reports success.
    file.resize(512 + 2 * 6 + 3);
    write_second(file);
    multi::EngineLines l = lines();
    result = multi::mask_engine(pc.machine.dos, l, 0, 255);
    EXPECT_TRUE(result.done());
    const Bytes got = scene.image();
    Bytes want = expected([](int, int b) { return b; });
    std::fill(want.begin() + 15, want.end(), uint8_t{0});
    EXPECT_EQ(got, want) << "missing bytes are 0, never the line before";
}

TEST_F(LineEngines, ASeparateHeaderFileIsReadWithItsOwnLineLength) {
    // 8 bytes a line, 2 of them filler, and no header in the data file.
    write_second(multi_test::image_lines(4, 6, 8, second_pixel));
    second = multi::SecondFile{"B.DAT", false, 8, 1};
    multi::EngineLines l = lines();
    result = multi::mask_engine(pc.machine.dos, l, 0, 255);
    EXPECT_EQ(scene.image(), expected([](int, int b) { return b; }));
}

TEST_F(LineEngines, ASecondFileThatCannotBeOpenedLeavesTheImageAsItWas) {
    // Memory is compared once, after all four engines have failed, so a write by any of them
    // before its file was open would show here.
    const Bytes before = scene.image();
    second.name = "GONE.DAT";
    multi::EngineLines l = lines();
    result = multi::mask_engine(pc.machine.dos, l, 0, 255);
    EXPECT_EQ(result.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    result = multi::ndvi_engine(pc.machine.dos, l);
    EXPECT_EQ(result.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    result = multi::ratio_engine(pc.machine.dos, l, multi::ratio_scaling(291, 131, 370, 200));
    EXPECT_EQ(result.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    result = multi::arithmetic_engine(pc.machine.dos, l, multi::Coefficients{});
    EXPECT_EQ(result.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    EXPECT_EQ(scene.image(), before);
}

}  // namespace
