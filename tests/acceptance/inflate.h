// Decoding the zlib streams of the pictures the launcher writes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace acceptance {

// Decodes a zlib stream (header, deflate blocks, Adler-32 checked). False with
// a reason on a damaged stream.
bool zlib_inflate(std::span<const uint8_t> stream, std::vector<uint8_t>& out, std::string& error);

}  // namespace acceptance
