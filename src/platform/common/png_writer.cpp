/*
 * Turns an RGB frame into a complete PNG in memory, using zlib for the compression and the
 * checksums, and can store it as a file. The stream is built front to back: signature, header, the
 * optional pixel shape, all rows as one compressed block, end mark. Each part after the signature
 * passes through one helper that frames it with length and checksum. Encoding is finished before
 * the file is opened.
 */
#include "platform/common/png_writer.h"

#include <zlib.h>

#include <cassert>
#include <cstdio>
#include <string_view>

namespace pc {
namespace {

// PNG numbers have the high byte first: 640 is written as 0, 0, 2, 128.
void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void put_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    // Kept as an index, since the inserts may move the vector's storage and leave a pointer
    // dangling.
    size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and its data, not the length.
    uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    put_u32(out, static_cast<uint32_t>(crc));
}

}  // namespace

void encode_png(const Frame& frame, const std::optional<PixelAspect>& aspect, std::vector<uint8_t>& png) {
    assert(frame.width_px > 0 && frame.height_px > 0 && "a picture needs pixels");
    assert(frame.rgb.size() == static_cast<size_t>(frame.width_px) * static_cast<size_t>(frame.height_px) * 3 &&
           "the frame holds three bytes per pixel");
    png.clear();
    constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.insert(png.end(), std::begin(SIGNATURE), std::end(SIGNATURE));

    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(frame.width_px));
    put_u32(header, static_cast<uint32_t>(frame.height_px));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter set 0, no interlace
    put_chunk(png, "IHDR", header);

    // This chunk has to come before the image data, or readers may not honour it.
    if (aspect) {
        std::vector<uint8_t> phys;
        put_u32(phys, aspect->x_per_unit);
        put_u32(phys, aspect->y_per_unit);
        phys.push_back(0);  // unit unknown: the chunk gives the aspect only
        put_chunk(png, "pHYs", phys);
    }

    // Every row starts with filter type 0 (none).
    size_t row_bytes = static_cast<size_t>(frame.width_px) * 3;
    std::vector<uint8_t> raw;
    // One extra byte per row holds the filter type: 640 x 480 pixels need 1921 * 480 = 922080
    // bytes.
    raw.reserve((row_bytes + 1) * static_cast<size_t>(frame.height_px));
    for (int y = 0; y < frame.height_px; ++y) {
        raw.push_back(0);
        auto row = frame.rgb.begin() + static_cast<std::ptrdiff_t>(row_bytes * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(row_bytes));
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    // packed_size goes in as the room available and comes back as the length used; the resize
    // below cuts off the unused tail.
    int result = compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6);
    assert(result == Z_OK && "deflate into a buffer of compressBound bytes cannot fail");
    (void)result;
    packed.resize(packed_size);
    put_chunk(png, "IDAT", packed);
    put_chunk(png, "IEND", {});
}

bool write_png_file(const std::string& path, const Frame& frame, const std::optional<PixelAspect>& aspect,
                    bool exclusive) {
    std::vector<uint8_t> png;
    encode_png(frame, aspect, png);
    // The "x" makes fopen fail when the file already exists, with no gap between a check and the
    // creation.
    std::FILE* file = std::fopen(path.c_str(), exclusive ? "wbx" : "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the expression so that it runs even after a short write. It also
    // flushes the last bytes, so a full disk may show only here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace pc
