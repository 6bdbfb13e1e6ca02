#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "reliability/scratch_folder.h"
#include "reliability/sweep.h"

namespace reliability {

namespace {

using pc::FileOperation;

constexpr std::array<FileOperation, pc::FILE_OPERATION_KINDS> ALL_OPERATIONS{
    FileOperation::OPEN,  FileOperation::CREATE, FileOperation::READ,   FileOperation::WRITE, FileOperation::SEEK,
    FileOperation::CLOSE, FileOperation::RENAME, FileOperation::REMOVE, FileOperation::SYNC,  FileOperation::SIZE};

const char* operation_name(FileOperation operation) {
    constexpr std::array<const char*, pc::FILE_OPERATION_KINDS> names{"open",  "create", "read",   "write", "seek",
                                                                      "close", "rename", "remove", "sync",  "size"};
    return names[static_cast<size_t>(operation)];
}

// The dialog texts start at column 17 of the path's row.
std::string image_cells(const test_support::TestPc& pc, int row, size_t length) {
    return pc.row_text(row, 0).substr(17, length);
}

std::string_view expected_message(const SweepPath& path, FileOperation operation, int k) {
    std::string_view message = HARMLESS;
    int from = 0;
    for (const OperationRule& rule : path.rules) {
        if (rule.operation == operation && rule.from_call <= k && rule.from_call > from) {
            message = rule.message;
            from = rule.from_call;
        }
    }
    return message;
}

void type_keys(test_support::TestPc& pc, std::string_view keys) {
    for (char c : keys) {
        if (c == '\n') {
            pc.press("Enter");
        } else if (c == '\x1b') {
            pc.press("Esc");
        } else {
            pc.type(std::string_view(&c, 1));
        }
    }
}

// One case: the path with operation failing at its k-th call; true when that call happened.
bool run_case(const SweepPath& path, FileOperation operation, int k) {
    SCOPED_TRACE(std::string(path.name) + ", " + operation_name(operation) + " fails at call " + std::to_string(k));
    ScratchFolder folder;
    test_support::TestPc pc;
    auto targets = std::make_unique<fuzz::LoadTargets>();
    fuzz::fill_distinct_state(*targets);
    path.make_files();
    const std::vector<std::string> names_before = folder_names();
    const Bytes old_bytes = path.old_file.empty() ? Bytes{} : read_file(std::string(path.old_file));
    auto before = std::make_unique<fuzz::LoadSnapshot>();
    fuzz::take_snapshot(*targets, *before);
    type_keys(pc, path.keys);
    type_keys(pc, path.after_keys);

    pc.machine.dos.inject_failure(operation, k);
    Run run{*targets, pc};
    const int end = test_support::run_until_end([&] { path.run(run); });
    const bool reached = pc.machine.dos.injected_failure_hit();
    pc.machine.dos.clear_injected_failure();
    EXPECT_EQ(end, -1000) << "the dialog did not return to the next key";

    const std::string_view message = reached ? expected_message(path, operation, k) : HARMLESS;
    if (message.empty()) {
        EXPECT_EQ(path.check_completed(run, *before), "");
        return reached;
    }
    if (message == BELL_ONLY) {
        EXPECT_GT(pc.machine.bells(), 0u) << "no bell for the refusal";
    } else {
        EXPECT_EQ(image_cells(pc, path.message_row, message.size()), message);
    }
    EXPECT_EQ(folder_names(), names_before) << "a file was left or lost";
    if (!path.old_file.empty()) {
        EXPECT_EQ(read_file(std::string(path.old_file)), old_bytes) << path.old_file << " changed";
    }
    if (path.kept == MemoryKept::EVERYTHING) {
        EXPECT_EQ(fuzz::differences_from(*targets, *before), "");
    } else {
        EXPECT_EQ(image_differences(*targets, *before), "");
    }
    return reached;
}

}  // namespace

std::string image_differences(fuzz::LoadTargets& targets, const fuzz::LoadSnapshot& before) {
    if (std::memcmp(image::bank(targets.store, 0).data(), before.bank0.data(), image::BANK_BYTES) != 0 ||
        std::memcmp(image::bank(targets.store, 1).data(), before.bank1.data(), image::BANK_BYTES) != 0) {
        return "the image in the store changed";
    }
    const image::Dimensions& d = targets.state.image.dimensions;
    const image::Dimensions& was = before.state.image.dimensions;
    if (d.lines != was.lines || d.pixels != was.pixels || d.quarter != was.quarter) return "dimensions changed";
    if (!(targets.state.image.view == before.state.image.view)) return "view changed";
    return {};
}

int sweep(const std::vector<SweepPath>& paths) {
    int cases = 0;
    for (const SweepPath& path : paths) {
        for (FileOperation operation : ALL_OPERATIONS) {
            for (int k = 1; k < 1000; ++k) {
                ++cases;
                if (!run_case(path, operation, k)) break;
            }
        }
    }
    return cases;
}

}  // namespace reliability
