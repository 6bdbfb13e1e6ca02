/*
 * Decodes a PNG in two passes. The first walks the chunks, checks each CRC, notes the format and
 * collects the compressed data; the second inflates that data and undoes the row filters into RGB.
 * Each failure sets error and returns false, and the picture may then be partly filled.
 */
#include "support/png_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace test_support {
namespace {

// The caller must make sure that four bytes are there.
uint32_t be32(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 15 the estimate is 15, so c is returned.
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::array<uint8_t, 3> Picture::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_px) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool decode_png(std::span<const uint8_t> file, Picture& picture, std::string& error) {
    picture = Picture{};
    constexpr std::array<uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), file.begin())) {
        return error = "not a PNG file", false;
    }
    size_t at = 8;
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    while (!ended) {
        // A chunk has 12 bytes besides its data: length, type and CRC, 4 each. This check comes
        // first so that the subtraction below cannot wrap around.
        if (at + 12 > file.size()) return error = "PNG ends without IEND", false;
        const uint32_t length = be32(file, at);
        if (length > file.size() - at - 12) return error = "PNG chunk runs past the end", false;
        const std::string type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        const auto data = file.subspan(at + 8, length);
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 extra bytes.
        const auto crc = static_cast<uint32_t>(crc32(0, file.data() + at + 4, static_cast<uInt>(length + 4)));
        if (be32(file, at + 8 + length) != crc) return error = "bad CRC in the " + type + " chunk", false;
        picture.chunk_types.push_back(type);
        if (type == "IHDR") {
            if (length != 13) return error = "bad IHDR", false;
            width = be32(data, 0);
            height = be32(data, 4);
            std::copy_n(data.begin() + 8, picture.format.size(), picture.format.begin());
            const uint8_t depth = data[8];
            const uint8_t colour = data[9];
            if (depth != 8 || data[12] != 0) return error = "only 8-bit non-interlaced PNGs are read", false;
            channels = colour == 2 ? 3 : colour == 6 ? 4 : colour == 0 ? 1 : 0;
            if (channels == 0) return error = "unsupported PNG colour type", false;
            // The limit keeps the RGB buffer to at most 4096 * 4096 * 3 bytes, about 50 MB.
            if (width == 0 || height == 0 || width > 4096 || height > 4096) return error = "bad PNG size", false;
        } else if (type == "pHYs") {
            picture.phys.assign(data.begin(), data.end());
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream and can be inflated only when joined
            // in file order.
            compressed.insert(compressed.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (channels == 0) return error = "PNG has no IHDR", false;

    std::vector<uint8_t> raw;
    if (!zlib_inflate(compressed, raw, error)) return false;
    const size_t stride = width * static_cast<size_t>(channels);
    // Each row has a filter byte in front: 10 RGB pixels take 31 bytes. Without this check the
    // loops below could read past raw.
    if (raw.size() != height * (stride + 1)) return error = "PNG data has the wrong size", false;

    // The row above the first one counts as zeros.
    std::vector<uint8_t> previous(stride, 0);
    std::vector<uint8_t> row(stride);
    picture.width_px = static_cast<int>(width);
    picture.height_px = static_cast<int>(height);
    picture.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    const size_t bpp = static_cast<size_t>(channels);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        picture.row_filters.push_back(filter);
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            // The left neighbour is read from the row being rebuilt, so bytes must be decoded from
            // left to right.
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = previous[i];
            const int c = i >= bpp ? previous[i - bpp] : 0;
            int predictor = 0;
            switch (filter) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4:
                    predictor = paeth(a, b, c);
                    break;
                default:
                    return error = "bad PNG filter type", false;
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            row[i] = static_cast<uint8_t>(in[i] + predictor);
        }
        for (size_t x = 0; x < width; ++x) {
            uint8_t* out = &picture.rgb[(y * width + x) * 3];
            // Grey is copied into all three colours; an alpha byte is dropped.
            const uint8_t* px = &row[x * bpp];
            out[0] = px[0];
            out[1] = channels >= 3 ? px[1] : px[0];
            out[2] = channels >= 3 ? px[2] : px[0];
        }
        // The finished row becomes the one above. The old buffer needs no clearing, as each byte
        // is written before it is read.
        previous.swap(row);
    }
    return true;
}

}  // namespace test_support
