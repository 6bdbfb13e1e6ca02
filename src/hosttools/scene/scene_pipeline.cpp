#include "hosttools/scene/scene_pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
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

int slot_count(const BlockCourse& course) {
    return std::max(1, course.threads) + SPARE_SLOTS;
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
          lines_per_block_(block_lines(course)),
          blocks_((course.lines + lines_per_block_ - 1) / lines_per_block_),
          slots_(static_cast<size_t>(std::min(slot_count(course), std::max(1, blocks_)))) {}

    bool run(std::string& reason) {
        std::vector<std::thread> workers;
        const int threads = std::max(1, std::min(course_.threads, blocks_));
        for (int i = 0; i < threads; ++i) workers.emplace_back([this] { compute_blocks(); });
        std::thread writer([this] { write_blocks(); });
        read_blocks();
        writer.join();
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        for (auto& worker : workers) worker.join();
        reason = reason_;
        return reason_.empty();
    }

private:
    Slot& slot_of(int number) { return slots_[static_cast<size_t>(number) % slots_.size()]; }

    void fail(const std::string& reason) {
        {
            const std::lock_guard lock(mutex_);
            if (reason_.empty()) reason_ = reason.empty() ? "failed" : reason;
        }
        changed_.notify_all();
    }

    bool failed() const { return !reason_.empty(); }

    void shape(SceneBlock& block, int number) const {
        block.first = number * lines_per_block_;
        block.end = std::min(course_.lines, block.first + lines_per_block_);
        block.input_first = std::max(0, block.first - course_.above);
        block.input_end = std::min(course_.lines, block.end + course_.below);
        const auto width = static_cast<size_t>(course_.pixels);
        block.inputs.resize(static_cast<size_t>(course_.inputs));
        for (auto& input : block.inputs) input.resize(static_cast<size_t>(block.input_end - block.input_first) * width);
        block.output.resize(static_cast<size_t>(block.end - block.first) * width);
    }

    void read_blocks() {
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
    }

    void compute_blocks() {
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
    }

    void write_blocks() {
        for (int number = 0; number < blocks_; ++number) {
            Slot& slot = slot_of(number);
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock,
                              [&] { return failed() || (slot.state == SlotState::COMPUTED && slot.number == number); });
                if (failed()) return;
            }
            std::string reason;
            if (!steps_.write(slot.block, reason)) {
                fail(reason);
                return;
            }
            if (steps_.written) steps_.written(slot.block.end);
            {
                const std::lock_guard lock(mutex_);
                slot.state = SlotState::FREE;
            }
            changed_.notify_all();
        }
    }

    const BlockCourse& course_;
    const BlockSteps& steps_;
    const int lines_per_block_;
    const int blocks_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> waiting_;
    bool finished_ = false;
    std::string reason_;
};

}  // namespace

int block_lines(const BlockCourse& course) {
    const int threads = std::max(1, course.threads);
    // As many lines as the memory allows every slot, the lines around a block included.
    const size_t line_bytes =
        static_cast<size_t>(std::max(1, course.pixels)) * static_cast<size_t>(std::max(1, course.inputs) + 1);
    const size_t slot_bytes = BLOCK_MEMORY_BYTES / static_cast<size_t>(slot_count(course));
    const long long fitting = static_cast<long long>(slot_bytes / line_bytes) - course.above - course.below;
    const int most = static_cast<int>(std::clamp<long long>(fitting, 1, std::max(1, course.lines)));
    const int wanted =
        std::max(FEWEST_BLOCK_LINES, (course.lines + threads * BLOCKS_PER_THREAD - 1) / (threads * BLOCKS_PER_THREAD));
    return std::min(wanted, most);
}

bool run_blocks(const BlockCourse& course, const BlockSteps& steps, std::string& reason) {
    if (course.lines < 1 || course.pixels < 1) return true;
    Course running(course, steps);
    return running.run(reason);
}

}  // namespace hosttools
