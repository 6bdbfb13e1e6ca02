// A GeoTIFF written a row of whole blocks at a time reads back as the lines
// given, whatever the blocks' shape and however the lines are grouped.
#include "hosttools/scene/whole_blocks.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

using hosttools::WholeBlocks;
using test_support::ScratchDirectory;

// The values step by 7919 % 251 = 138 and, since 251 is prime, repeat only after 251 pixels. None
// of the widths above one pixel used here is a multiple of 251, so neighbouring lines differ. A
// block shifted by 256 pixels differs too, because 256 % 251 = 5, and a misplaced block therefore
// shows in the comparison.
std::vector<uint8_t> pattern(int pixels, int lines) {
    std::vector<uint8_t> values(static_cast<size_t>(pixels) * static_cast<size_t>(lines));
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>((i * 7919) % 251);
    return values;
}

// The list is taken by value because a null pointer is appended to it: GDAL reads creation options
// up to the first null. GDALAllRegister must have run before, or the driver lookup finds nothing
// to call Create on.
GDALDatasetUniquePtr create(const std::string& path, int pixels, int lines, std::vector<const char*> options) {
    options.push_back(nullptr);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    return GDALDatasetUniquePtr(
        driver->Create(path.c_str(), pixels, lines, 1, GDT_Byte, const_cast<char**>(options.data())));
}

// Opens the file afresh, so the values come from what was written out and not from the writer's
// cache. The writing dataset has to be closed before this is called.
std::vector<uint8_t> read_back(const std::string& path) {
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER));
    const int pixels = dataset->GetRasterXSize();
    const int lines = dataset->GetRasterYSize();
    std::vector<uint8_t> values(static_cast<size_t>(pixels) * static_cast<size_t>(lines));
    EXPECT_EQ(dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, pixels, lines, values.data(), pixels, lines, GDT_Byte,
                                                  0, 0, nullptr),
              CE_None);
    return values;
}

struct Layout {
    const char* name;
    int pixels;
    int lines;
    std::vector<const char*> options;
    // How many lines each write_lines call gets. It need not divide the block height or the image
    // height; the last call takes what is left.
    int lines_a_call;
};

TEST(WholeBlocks, TheFileHoldsTheLinesGivenWithPartBlocksAtTheRightAndTheBottom) {
    GDALAllRegister();
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Layout layouts[] = {
        {"tiles, 3 across and 2 down, both short", 520, 300, {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256"}, 100},
        {"tiles, a line a call", 300, 260, {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256"}, 1},
        {"compressed tiles, all lines in one call",
         270,
         513,
         {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256", "COMPRESS=ZSTD", "PREDICTOR=2"},
         513},
        {"strips of 7 lines", 45, 30, {"BLOCKYSIZE=7"}, 4},
        {"a single pixel", 1, 1, {"TILED=YES"}, 1},
    };
    for (const Layout& layout : layouts) {
        const std::string path = (dir / "out.tif").string();
        const std::vector<uint8_t> values = pattern(layout.pixels, layout.lines);
        {
            // This scope ends before read_back: closing the dataset is what flushes the file. The
            // writer is declared after the dataset whose band it is given, so it is destroyed
            // first.
            GDALDatasetUniquePtr dataset = create(path, layout.pixels, layout.lines, layout.options);
            ASSERT_TRUE(dataset) << layout.name;
            GDALRasterBand& band = *dataset->GetRasterBand(1);
            ASSERT_TRUE(WholeBlocks::suits(band)) << layout.name;
            WholeBlocks blocks(band);
            for (int first = 0; first < layout.lines; first += layout.lines_a_call) {
                const int count = std::min(layout.lines_a_call, layout.lines - first);
                const auto from = static_cast<size_t>(first) * static_cast<size_t>(layout.pixels);
                std::string reason;
                ASSERT_TRUE(blocks.write_lines(
                    first, count,
                    std::span(values).subspan(from, static_cast<size_t>(count) * static_cast<size_t>(layout.pixels)),
                    reason))
                    << layout.name << ": " << reason;
            }
        }
        EXPECT_EQ(read_back(path), values) << layout.name;
    }
}

TEST(WholeBlocks, LinesOutOfOrderAreRefusedAndOtherFormatsAreNotTaken) {
    GDALAllRegister();
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    GDALDatasetUniquePtr dataset = create((dir / "out.tif").string(), 10, 10, {"TILED=YES"});
    WholeBlocks blocks(*dataset->GetRasterBand(1));
    const std::vector<uint8_t> values = pattern(10, 2);
    std::string reason;
    EXPECT_FALSE(blocks.write_lines(2, 2, values, reason));
    EXPECT_EQ(reason, "lines written out of order");

    GDALDriver* envi = GetGDALDriverManager()->GetDriverByName("ENVI");
    GDALDatasetUniquePtr other(envi->Create((dir / "out.bil").string().c_str(), 10, 10, 1, GDT_Byte, nullptr));
    EXPECT_FALSE(WholeBlocks::suits(*other->GetRasterBand(1)));
}

}  // namespace
