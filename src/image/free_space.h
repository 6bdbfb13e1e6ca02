// The checks every saving dialog and file tool makes before it writes a file.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/file_result.h"
#include "platform/dos.h"

namespace image {

// OUTPUT_OPEN_FAILED for a name the DOS refuses or one on a drive no directory
// is mapped to: it cannot be opened, which is the answer before any other.
formats::FileResult check_output_name(const pc::Dos& dos, std::string_view name);

// NO_SPACE when the drive of name has fewer than needed bytes free, counting
// the file that stands there now, which the new one replaces. A drive the PC
// does not know has no space to offer.
formats::FileResult check_free_space(pc::Dos& dos, std::string_view name, int64_t needed);

// NO_SPACE when the drive of name has fewer than file_bytes free for the whole
// new file that replaces name. The file that stands there now stays until the
// new one beside it is whole, so its length is no room at all: the file tools
// and the filters refuse a run that would end in a write error before it starts.
formats::FileResult check_room_for_new_file(pc::Dos& dos, std::string_view name, int64_t file_bytes);

}  // namespace image
