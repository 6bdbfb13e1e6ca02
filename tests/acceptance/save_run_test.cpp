// Whole-program runs that load an image and save it again.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness.h"
#include "image_files.h"

namespace acceptance {
namespace {

// The sum wraps modulo 256: the last pixel, (99, 99), is 693 + 297 = 990, stored as 222.
// Neighbours differ by 3 along a line and by 7 between lines, so a picture shifted by one pixel
// does not compare equal.
uint8_t scene_pixel(int line, int pixel) {
    return static_cast<uint8_t>(line * 7 + pixel * 3);
}

TEST(SaveRun, A100By100ImageSavesAs10512BytesThatLoadBackEqual) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    const auto original = embedded_header_image(100, 100, scene_pixel, "a 100 x 100 test scene");
    run.write_file("SCENE.DAT", original);
    RunResult saved;
    run.run(
        "<Space> <Enter> scene <Enter> <Enter>   # load it through the form\n"
        "<Right> <Enter> copy <Enter>             # Save image. as COPY\n"
        "<Esc>",
        saved);
    ASSERT_TRUE(saved.problem.empty()) << saved.problem;
    EXPECT_EQ(saved.exit_status, 0);
    const auto copy = run.read_file("copy.DAT");
    // The 100 x 100 pixels take 10000 bytes, which leaves 512 for the rest of the file.
    ASSERT_EQ(copy.size(), 10512u);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), original.begin(), original.end()))
        << "the saved file differs from the loaded one";

    // Loading the copy shows the same picture as loading the original.
    RunResult first;
    RunResult second;
    // Both scripts are the same but for the file name, so a difference between the pictures comes
    // from the file loaded.
    run.run("<Space> <Enter> scene <Enter> <Enter> <Down> <Down> <Down> <Enter>", first);
    run.run("<Space> <Enter> copy <Enter> <Enter> <Down> <Down> <Down> <Enter>", second);
    ASSERT_TRUE(first.problem.empty() && second.problem.empty()) << first.problem << second.problem;
    EXPECT_EQ(first.picture.rgb, second.picture.rgb);
}

}  // namespace
}  // namespace acceptance
