// The course of the scene engines: the output in blocks of lines, each block
// read from its input lines (with the lines around it that its operation
// needs) on one thread, computed on any of several, and written in order on
// one more. Only a few blocks are held at a time, whatever the scene's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hosttools {

struct SceneBlock {
    int first = 0;  // output lines first ... end - 1 (0-based)
    int end = 0;
    int input_first = 0;  // input lines input_first ... input_end - 1 are held
    int input_end = 0;
    std::vector<std::vector<uint8_t>> inputs;  // one per input band, line after line
    std::vector<uint8_t> output;               // end - first lines
};

struct BlockCourse {
    int lines = 0;
    int pixels = 0;
    int inputs = 1;  // input bands
    int above = 0;   // input lines an output line needs above it and below it
    int below = 0;
    int threads = 1;  // computing threads
};

struct BlockSteps {
    // On the reading thread, block after block; false with the reason stops the run.
    std::function<bool(SceneBlock& block, std::string& reason)> read;
    // On any computing thread: fills block.output from block.inputs.
    std::function<void(SceneBlock& block)> compute;
    // On the writing thread, block after block.
    std::function<bool(const SceneBlock& block, std::string& reason)> write;
    // On the writing thread after each block: the output lines written so far.
    std::function<void(int lines_written)> written;
};

// The memory the blocks may take together: with GDAL's cache the engines stay
// well within 256 MiB on any scene.
inline constexpr size_t BLOCK_MEMORY_BYTES = size_t{64} << 20;

// The number of output lines per block for a course.
int block_lines(const BlockCourse& course);

// Runs the course; false with the first failure's reason.
bool run_blocks(const BlockCourse& course, const BlockSteps& steps, std::string& reason);

}  // namespace hosttools
