// A snapshot of the screen as files: the text dump and the raw picture, the
// same from every frontend, so that runs can be compared byte for byte.
#pragma once

#include <string>

namespace pc {

class Machine;

// The shape of the picture: the raw screen (640 x 350) for tests, or the
// monitor's 4:3 for people.
enum class PictureShape { SCREEN, MONITOR };

// Writes the dump to dump_path and the screen (blink phase on) to png_path;
// an empty path writes nothing. Returns false, with the failing file in
// message, when a file cannot be written.
bool write_snapshot(const Machine& machine, const std::string& dump_path, const std::string& png_path,
                    std::string& message, PictureShape shape = PictureShape::SCREEN);

}  // namespace pc
