// A small zlib-stream decoder for the pictures the launcher writes, so the
// acceptance tests need no library beyond the standard one.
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
