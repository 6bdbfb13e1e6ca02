#include "hosttools/scene/scene_pipeline.h"

#include <sys/resource.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace hosttools {

namespace {

// Blocks held besides those being computed: one being read, one being
// written and one waiting.
constexpr int SPARE_SLOTS = 3;
// Blocks enough that every computing thread has several, so that none waits
// long at the end of the scene.
constexpr int BLOCKS_PER_THREAD = 8;
constexpr int FEWEST_BLOCK_LINES = 16;
constexpr const char* NO_MEMORY = "cannot get the memory for its blocks";

// The threads the address space allows: under a limit on it (ulimit -v) each
// thread's stack takes its share, and at most a quarter of the limit goes to
// stacks, so that the blocks and GDAL keep the rest.
int threads_the_limit_allows(int threads) {
    struct rlimit space {};
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return threads;
    struct rlimit stack {};
    constexpr rlim_t DEFAULT_STACK_BYTES = rlim_t{8} << 20;
    const rlim_t stack_bytes = ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
                                   ? std::max<rlim_t>(stack.rlim_cur, 1)
                                   : DEFAULT_STACK_BYTES;
    // The reading thread is this one; the writer and the computing threads are new.
    const auto allowed = static_cast<long long>(space.rlim_cur / 4 / stack_bytes) - 1;
    return static_cast<int>(std::clamp<long long>(allowed, 1, threads));
}

long long ceil_div(long long a, long long b) {
    return (a + b - 1) / b;
}

enum class SlotState { FREE, READ, COMPUTED };

struct Slot {
    SceneBlock block;
    SlotState state = SlotState::FREE;
    int number = -1;  // the block held
};

class Course {
public:
    Course(const BlockCourse& course, const BlockSteps& steps)
        : course_(course),
          steps_(steps),
          shape_(block_shape(course)),
          columns_(static_cast<int>(ceil_div(course.pixels, shape_.pixels))),
          blocks_(static_cast<int>(ceil_div(course.lines, shape_.lines)) * columns_),
          slots_(static_cast<size_t>(std::min(shape_.slots, std::max(1, blocks_)))) {}

    bool run(std::string& reason) {
        std::vector<std::thread> workers;
        std::thread writer;
        if (shape_.slots == 1) return run_alone(reason);
        const int threads = std::max(1, std::min(shape_.threads, blocks_));
        // A thread that cannot be made leaves the course to those that could.
        try {
            writer = std::thread([this] { write_blocks(); });
            for (int i = 0; i < threads; ++i) workers.emplace_back([this] { compute_blocks(); });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
            // A thread's own record could not be had: the same as a thread that could not be made.
        }
        const bool alone = !writer.joinable() || workers.empty();
        if (alone) {
            stop();
        } else {
            read_blocks();
        }
        if (writer.joinable()) writer.join();
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        for (auto& worker : workers) worker.join();
        if (alone) return run_alone(reason);
        reason = no_memory_ ? std::string(NO_MEMORY) : reason_;
        return !failed();
    }

private:
    // Without threads of its own the course runs on this one, a block at a time.
    bool run_alone(std::string& reason) {
        reason.clear();
        try {
            Slot& slot = slots_.front();
            for (int number = 0; number < blocks_; ++number) {
                shape(slot.block, number);
                if (!steps_.read(slot.block, reason)) return false;
                steps_.compute(slot.block);
                if (!steps_.write(slot.block, reason)) return false;
                report(slot.block, number);
            }
            return true;
        } catch (const std::bad_alloc&) {
            reason = NO_MEMORY;
        }
        return false;
    }

    Slot& slot_of(int number) { return slots_[static_cast<size_t>(number) % slots_.size()]; }

    void fail(const std::string& reason) {
        {
            const std::lock_guard lock(mutex_);
            if (reason_.empty()) reason_ = reason.empty() ? "failed" : reason;
        }
        changed_.notify_all();
    }

    // Memory ran out: noted without taking any, the reason is made on the calling thread.
    void fail_no_memory() noexcept {
        {
            const std::lock_guard lock(mutex_);
            no_memory_ = true;
        }
        changed_.notify_all();
    }

    // Ends the threads' work without a reason, to go on without them.
    void stop() noexcept {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

    bool failed() const { return no_memory_ || stopped_ || !reason_.empty(); }

    void shape(SceneBlock& block, int number) const {
        const int row = number / columns_;
        const int column = number % columns_;
        block.first = row * shape_.lines;
        block.end = std::min(course_.lines, block.first + shape_.lines);
        block.input_first = std::max(0, block.first - course_.above);
        block.input_end = std::min(course_.lines, block.end + course_.below);
        block.x = column * shape_.pixels;
        block.width = std::min(course_.pixels - block.x, shape_.pixels);
        block.input_x = std::max(0, block.x - course_.left);
        block.input_width = std::min(course_.pixels, block.x + block.width + course_.right) - block.input_x;
        const auto input_width = static_cast<size_t>(block.input_width);
        block.inputs.resize(static_cast<size_t>(course_.inputs));
        for (auto& input : block.inputs)
            input.resize(static_cast<size_t>(block.input_end - block.input_first) * input_width);
        block.output.resize(static_cast<size_t>(block.end - block.first) * static_cast<size_t>(block.width));
    }

    // The output lines whole so far: a row of blocks counts once its last column is written.
    void report(const SceneBlock& block, int number) const {
        if (!steps_.written) return;
        steps_.written(number % columns_ == columns_ - 1 ? block.end : block.first);
    }

    void read_blocks() {
        try {
            for (int number = 0; number < blocks_; ++number) {
                Slot& slot = slot_of(number);
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return failed() || slot.state == SlotState::FREE; });
                    if (failed()) return;
                }
                shape(slot.block, number);
                std::string reason;
                if (!steps_.read(slot.block, reason)) {
                    fail(reason);
                    return;
                }
                {
                    const std::lock_guard lock(mutex_);
                    slot.number = number;
                    slot.state = SlotState::READ;
                    waiting_.push_back(number);
                }
                changed_.notify_all();
            }
        } catch (const std::bad_alloc&) {
            fail_no_memory();
        }
    }

    void compute_blocks() {
        try {
            for (;;) {
                int number = 0;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return failed() || finished_ || !waiting_.empty(); });
                    if (failed() || waiting_.empty()) return;
                    number = waiting_.front();
                    waiting_.pop_front();
                }
                Slot& slot = slot_of(number);
                steps_.compute(slot.block);
                {
                    const std::lock_guard lock(mutex_);
                    slot.state = SlotState::COMPUTED;
                }
                changed_.notify_all();
            }
        } catch (const std::bad_alloc&) {
            fail_no_memory();
        }
    }

    void write_blocks() {
        try {
            for (int number = 0; number < blocks_; ++number) {
                Slot& slot = slot_of(number);
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(
                        lock, [&] { return failed() || (slot.state == SlotState::COMPUTED && slot.number == number); });
                    if (failed()) return;
                }
                std::string reason;
                if (!steps_.write(slot.block, reason)) {
                    fail(reason);
                    return;
                }
                report(slot.block, number);
                {
                    const std::lock_guard lock(mutex_);
                    slot.state = SlotState::FREE;
                }
                changed_.notify_all();
            }
        } catch (const std::bad_alloc&) {
            fail_no_memory();
        }
    }

    const BlockCourse& course_;
    const BlockSteps& steps_;
    const BlockShape shape_;
    const int columns_;  // blocks across a row
    const int blocks_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> waiting_;
    bool finished_ = false;
    bool no_memory_ = false;
    bool stopped_ = false;
    std::string reason_;
};

}  // namespace

size_t block_bytes(const BlockCourse& course, const BlockShape& shape) {
    const bool whole_lines = shape.pixels >= course.pixels;
    const auto input_lines = static_cast<size_t>(shape.lines + course.above + course.below);
    const auto input_pixels = static_cast<size_t>(shape.pixels + (whole_lines ? 0 : course.left + course.right));
    return static_cast<size_t>(std::max(1, course.inputs)) * input_lines * input_pixels +
           static_cast<size_t>(shape.lines) * static_cast<size_t>(shape.pixels);
}

BlockShape block_shape(const BlockCourse& course) {
    const int threads = threads_the_limit_allows(std::max(1, course.threads));
    const int lines = std::max(1, course.lines);
    const int pixels = std::max(1, course.pixels);
    const int slots = threads + SPARE_SLOTS;
    const size_t memory_bytes = course.limits.memory_bytes;
    const size_t slot_bytes = memory_bytes / static_cast<size_t>(slots);
    const int wanted =
        std::min(lines, std::max(FEWEST_BLOCK_LINES, static_cast<int>(ceil_div(lines, threads * BLOCKS_PER_THREAD))));
    // Whole lines, as many as the memory allows every slot, the lines around a block included.
    const auto fitting_lines = [&](size_t bytes) {
        const auto line_bytes = static_cast<size_t>(std::max(1, course.inputs) + 1) * static_cast<size_t>(pixels);
        return std::clamp<long long>(
            static_cast<long long>(bytes / line_bytes) - static_cast<long long>(course.above + course.below), 0, lines);
    };
    const long long most = fitting_lines(slot_bytes);
    if (!course.columns || pixels <= course.limits.whole_line_pixels) {
        if (most >= std::min(FEWEST_BLOCK_LINES, lines) || !course.columns) {
            if (most >= 1) return {std::min(wanted, static_cast<int>(most)), pixels, threads, slots};
            // Lines too wide for every slot: fewer threads, down to a single block at a time.
            const BlockShape one{1, pixels, 1, 1};
            const size_t one_bytes = block_bytes(course, one);
            const auto held = static_cast<int>(memory_bytes / std::max<size_t>(1, one_bytes));
            if (held > SPARE_SLOTS) return {1, pixels, std::min(threads, held - SPARE_SLOTS), held};
            return one;
        }
    }
    // Blocks of columns: whole tiles of the output, as wide as the memory allows.
    BlockShape shape{std::min(lines, COLUMN_BLOCK_ALIGNMENT), COLUMN_BLOCK_ALIGNMENT, threads, slots};
    while (shape.pixels < pixels) {
        BlockShape wider = shape;
        wider.pixels += COLUMN_BLOCK_ALIGNMENT;
        if (block_bytes(course, wider) > slot_bytes) break;
        shape = wider;
    }
    shape.pixels = std::min(shape.pixels, pixels);
    return shape;
}

bool run_blocks(const BlockCourse& course, const BlockSteps& steps, std::string& reason) {
    if (course.lines < 1 || course.pixels < 1) return true;
    Course running(course, steps);
    return running.run(reason);
}

}  // namespace hosttools
