// What a file job did: loads, saves, the file filters, the file tools and the
// two-image engines all answer with it, and each screen turns it into its own
// text. It needs neither the screen nor the PC.
#pragma once

#include <cstdint>

namespace formats {

enum class FileOutcome {
    DONE,
    INPUT_OPEN_FAILED,   // the file to be read cannot be opened
    OUTPUT_OPEN_FAILED,  // the new file cannot be made (a refused name, an unmapped drive)
    READ_FAILED,         // the device refused a read or a seek
    WRITE_FAILED,        // a write, the flush at the close or the rename failed; the old file stands
    NO_SPACE,            // the disk cannot take the new file
    FORMAT_REFUSED,      // the file is not of the form or size the job reads
};

struct [[nodiscard]] FileResult {
    FileOutcome outcome = FileOutcome::DONE;
    int32_t lines = 0;        // lines read or combined
    int32_t pixels = 0;       // pixels of each of those lines
    int32_t short_lines = 0;  // lines the input ended before (or inside); they were written as 0

    bool done() const { return outcome == FileOutcome::DONE; }
};

constexpr FileResult file_failure(FileOutcome outcome) {
    return FileResult{.outcome = outcome};
}

}  // namespace formats
