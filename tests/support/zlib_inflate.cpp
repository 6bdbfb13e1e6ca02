/*
 * Inflates a zlib stream held in memory and replaces out with the result. It succeeds only when
 * zlib reports the end of the stream; on failure out may still hold the part decoded so far.
 */
#include <zlib.h>

#include "support/png_reader.h"

namespace test_support {

bool zlib_inflate(std::span<const uint8_t> stream, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "zlib would not start";
        return false;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        // avail_out is the unused rest of chunk: with 100 left, 16284 bytes are appended.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // the stream ends before its end
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
        error = z.msg != nullptr ? z.msg : "the stream is cut short";
        return false;
    }
    return true;
}

}  // namespace test_support
