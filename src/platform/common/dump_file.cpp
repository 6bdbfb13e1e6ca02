/*
 * Builds the whole dump in memory, then writes it out in one go.
 */
#include "platform/common/dump_file.h"

#include <cstdio>

#include "platform/common/screen_dump.h"

namespace pc {

bool write_dump_file(const Machine& machine, const std::string& path) {
    std::string dump;
    format_screen_dump(machine, dump);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
    // The close comes first in the test, so the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}

}  // namespace pc
