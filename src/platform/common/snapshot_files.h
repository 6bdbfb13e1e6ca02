// A snapshot of the screen as files: the text dump and the raw picture, the
// same from every frontend, so that runs can be compared byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pc {

class Machine;

// The shape of the picture: the raw screen (640 x 350) for tests, or the
// monitor's 4:3 for people.
enum class PictureShape { SCREEN, MONITOR };

// A snapshot's NAME names NAME.txt and NAME.png in the folder a run started in
// or in one below it: a plain relative name, parts separated by '/', none of
// them empty, "." or "..", and no control characters. A script can name no
// file anywhere else.
bool is_plain_snapshot_name(std::string_view name);

// Writes the dump to dump_path and the screen (blink phase on) to png_path;
// an empty path writes nothing. Returns false, with the failing file in
// message, when a file cannot be written.
bool write_snapshot(const Machine& machine, const std::string& dump_path, const std::string& png_path,
                    std::string& message, PictureShape shape = PictureShape::SCREEN);

// The text dump alone, replacing the file at path whole (a link under the name
// is replaced, never followed). False with the reason in message.
bool replace_with_dump(const Machine& machine, const std::filesystem::path& path, std::string& message);

// The snapshot a script names: NAME.txt and NAME.png under folder (empty: the
// current directory). Each file replaces the one of its name whole, through a
// new file renamed over it, so that a link under the name is replaced, never
// followed; and a name whose folder turns out to lie elsewhere (through a link)
// is refused. False with the reason in message.
bool write_named_snapshot(const Machine& machine, const std::filesystem::path& folder, std::string_view name,
                          PictureShape shape, std::string& message);

}  // namespace pc
