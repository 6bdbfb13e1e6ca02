// Screenshots of the window: the frame at the shape the window shows it, never
// the scaled window picture.
#pragma once

#include <string>

#include "platform/common/png_writer.h"
#include "platform/renderer.h"

namespace pc {

// Writes frame to sparn-NNNN.png in the current directory, NNNN the first number
// from 0001 whose file does not exist yet, so no earlier screenshot is replaced.
// Returns false with the reason in message.
bool save_screenshot(const Frame& frame, const PixelAspect& aspect, std::string& name, std::string& message);

}  // namespace pc
