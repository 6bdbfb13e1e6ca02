// For the window benchmark: with SPARN_PRESENT_LOG naming a file, the time from
// each key event taken from the host's queue to the end of the next present,
// in microseconds, one line per key. Without it, nothing is measured.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace pc {

class PresentLog {
public:
    // Opens the file the environment names, if any.
    PresentLog();

    void key_taken();
    void presented();

private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    std::vector<uint64_t> pending_counts_;
};

}  // namespace pc
