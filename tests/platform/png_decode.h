// PNG pictures read back for the tests of the writer and the frontends.
#pragma once

#include <string>

#include "support/png_reader.h"

namespace platform_test {

using DecodedPng = test_support::Picture;

// Reads the picture and checks it is as the PNG writer makes them: 8-bit RGB,
// not interlaced, every row unfiltered.
void decode_png(const std::string& data, DecodedPng& png);

}  // namespace platform_test
