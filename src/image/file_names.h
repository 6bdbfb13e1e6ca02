// The one rule that completes every typed file name, and the drive a name is on.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace image {

// Name fields hold up to 29 characters.
inline constexpr int NAME_LENGTH = 29;

// Extensions by file kind. Names match in any letter case, so these differ only
// in the case a new file gets.
inline constexpr std::string_view EXT_SEPARATE_HEADER = ".HDR";
inline constexpr std::string_view EXT_SEPARATE_DATA = ".DAT";
inline constexpr std::string_view EXT_IMAGE_READ = ".dat";
inline constexpr std::string_view EXT_IMAGE_WRITE = ".DAT";
inline constexpr std::string_view EXT_LUT_READ = ".STR";
inline constexpr std::string_view EXT_LUT_WRITE = ".str";
inline constexpr std::string_view EXT_PALETTE_READ = ".PAL";
inline constexpr std::string_view EXT_PALETTE_WRITE = ".pal";

// name := typed up to its first blank or "." followed by extension. A field
// typed full leaves no place for the extension, and a blank name (or one that
// starts with ".") would name the hidden file of the bare extension: false for
// both, and name is untouched.
bool put_extension(std::span<const char> typed, std::string_view extension, std::string& name);

// Replaces the extension of a name put_extension made (the text from its first ".").
void change_extension(std::string& name, std::string_view extension);

// 0 for the current drive; 1 for A:, 2 for B:, ... when the second character is ":".
int drive_number(std::string_view name);

}  // namespace image
