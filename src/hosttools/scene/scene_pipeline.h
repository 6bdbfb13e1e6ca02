// The course of the scene engines: the output in blocks of lines (and of
// columns, where lines are wider than WHOLE_LINE_PIXELS), each block read
// from its input (with the lines and columns around it that its operation
// needs) on one thread, computed on any of several, and written in order on
// one more. Only a few blocks are held at a time, whatever the scene's size:
// the blocks take at most BLOCK_MEMORY_BYTES together (the course's limits).
// Memory that cannot be had or a thread that cannot be made ends the course
// with a reason, never an abort; fewer computing threads are used when not
// all of them can be made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hosttools {

// Lines first ... first + lines - 1 of a scene, columns x ... x + width - 1 of each.
struct SceneWindow {
    int first = 0;
    int lines = 0;
    int x = 0;
    int width = 0;
    size_t pixels() const { return static_cast<size_t>(lines) * static_cast<size_t>(width); }
};

struct SceneBlock {
    int first = 0;  // output lines first ... end - 1 (0-based)
    int end = 0;
    int input_first = 0;  // input lines input_first ... input_end - 1 are held
    int input_end = 0;
    int x = 0;  // output columns x ... x + width - 1
    int width = 0;
    int input_x = 0;  // input columns input_x ... input_x + input_width - 1 are held
    int input_width = 0;
    std::vector<std::vector<uint8_t>> inputs;  // one per input band, input_width bytes a line
    std::vector<uint8_t> output;               // end - first lines of width bytes

    SceneWindow input_window() const { return {input_first, input_end - input_first, input_x, input_width}; }
};

// The memory the blocks may take together: with GDAL's cache (48 MiB) the
// engines stay within about 200 MiB on a scene of any size and shape.
inline constexpr size_t BLOCK_MEMORY_BYTES = size_t{64} << 20;
// Lines wider than this are cut into blocks of columns, 256 lines high and a
// multiple of 256 wide, so that every block writes whole tiles of the output.
inline constexpr int WHOLE_LINE_PIXELS = 32768;
inline constexpr int COLUMN_BLOCK_ALIGNMENT = 256;

// What a course may hold: the tools take the defaults; a test lowers them to
// see blocks of columns on a small scene.
struct BlockLimits {
    size_t memory_bytes = BLOCK_MEMORY_BYTES;
    int whole_line_pixels = WHOLE_LINE_PIXELS;
};

struct BlockCourse {
    int lines = 0;
    int pixels = 0;
    int inputs = 1;  // input bands
    int above = 0;   // input lines an output line needs above it and below it
    int below = 0;
    int left = 0;  // input columns an output pixel needs left and right of it
    int right = 0;
    // Whether the steps take blocks of fewer columns than the scene's; a course
    // that does not runs wide lines on fewer threads, down to one block at a time.
    bool columns = false;
    int threads = 1;  // computing threads
    BlockLimits limits{};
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

// The output lines and columns of a course's blocks (the last ones may be
// smaller), the computing threads and the blocks held at a time. One slot:
// the course runs on the calling thread, a block at a time.
struct BlockShape {
    int lines = 0;
    int pixels = 0;
    int threads = 1;
    int slots = 1;
};
BlockShape block_shape(const BlockCourse& course);
// The bytes one block of this shape holds, its inputs and its output.
size_t block_bytes(const BlockCourse& course, const BlockShape& shape);

// Runs the course; false with the first failure's reason.
bool run_blocks(const BlockCourse& course, const BlockSteps& steps, std::string& reason);

}  // namespace hosttools
