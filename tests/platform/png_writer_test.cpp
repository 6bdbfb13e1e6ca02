// The PNG writer: pixels, rows and the pHYs aspect survive a read-back, and an
// exclusive write never replaces a file.
#include "platform/common/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "png_decode.h"

namespace {

using platform_test::decode_png;
using platform_test::DecodedPng;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PngWriter, PicturesReadBackWithTheirPixelsAndAspect) {
    pc::Frame frame;
    frame.width_px = 3;
    frame.height_px = 2;
    // Distinct values in every channel, so a swap of channels or rows shows.
    frame.rgb = {1, 2, 3, 40, 50, 60, 255, 0, 128, 7, 8, 9, 100, 110, 120, 250, 251, 252};

    std::vector<uint8_t> bytes;
    pc::encode_png(frame, pc::PixelAspect{48, 35}, bytes);
    DecodedPng png;
    decode_png(std::string(bytes.begin(), bytes.end()), png);
    EXPECT_EQ(png.chunk_types, (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
    EXPECT_EQ(png.width_px, 3);
    EXPECT_EQ(png.height_px, 2);
    // The chunk holds two big-endian 32-bit numbers, 48 and 35, then unit 0, which makes them a
    // bare ratio and not a density.
    EXPECT_EQ(png.phys, (std::vector<uint8_t>{0, 0, 0, 48, 0, 0, 0, 35, 0}));
    EXPECT_EQ(png.rgb, frame.rgb);

    // The vector still holds the first PNG, so the encoder has to replace its contents, not append
    // to them. Without an aspect the pHYs chunk is left out altogether.
    pc::encode_png(frame, std::nullopt, bytes);
    DecodedPng plain;
    decode_png(std::string(bytes.begin(), bytes.end()), plain);
    EXPECT_EQ(plain.chunk_types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(plain.rgb, frame.rgb);
}

TEST(PngWriter, ExclusiveWriteLeavesAnExistingFileAlone) {
    auto path = std::filesystem::path(::testing::TempDir()) / "sparn-png-exclusive.png";
    { std::ofstream(path) << "earlier"; }
    pc::Frame frame{1, 1, {9, 9, 9}};
    // The last argument asks for an exclusive write, which must report false here because the file
    // exists.
    EXPECT_FALSE(pc::write_png_file(path.string(), frame, std::nullopt, true));
    EXPECT_EQ(read_file(path), "earlier");
    // Without that argument the same call replaces the file.
    EXPECT_TRUE(pc::write_png_file(path.string(), frame, std::nullopt));
    // A PNG signature begins with the byte 0x89, so the letters stand at positions 1 to 3.
    EXPECT_EQ(read_file(path).substr(1, 3), "PNG");
    std::filesystem::remove(path);
}

}  // namespace
