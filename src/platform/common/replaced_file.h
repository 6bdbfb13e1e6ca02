// A host file written whole in place of the one of its name: the bytes go into
// a new file beside it, made exclusively (no link under the new name is ever
// followed), moved down to the disk and then put in place of the name only
// while its own name still holds it (the host files' durable replace). A link
// standing under the name is replaced, not written through; the file replaced
// passes on its permission bits, and a new one takes the user's umask.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pc {

// False with the reason (the host's words) when the file cannot be written;
// the old file then stays as it was.
bool replace_file(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& reason);

}  // namespace pc
