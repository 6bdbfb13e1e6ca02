/*
 * Runs each sweep path once untouched and then once more for each file operation call it made,
 * with that call failing. The counts from calls_when_nothing_fails set the bounds of the loops in
 * sweep, and run_case judges one failure against the message that expected_message finds in the
 * path's rules. Each run builds its own PathRun, so files, keys and memory changed by one case do
 * not reach the next. Problems are reported as non-fatal test expectations, so the sweep carries
 * on after a bad case and its return value is free to be the number of cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "reliability/scratch_folder.h"
#include "reliability/sweep.h"

namespace reliability {

namespace {

using pc::FileOperation;

// The array is sized by the number of kinds, so a kind added there but not here compiles: the
// empty place is filled with the operation of value 0, which would be swept twice while the new
// one is missed.
constexpr std::array<FileOperation, pc::FILE_OPERATION_KINDS> ALL_OPERATIONS{
    FileOperation::OPEN,  FileOperation::CREATE, FileOperation::READ,   FileOperation::WRITE, FileOperation::SEEK,
    FileOperation::CLOSE, FileOperation::RENAME, FileOperation::REMOVE, FileOperation::SYNC,  FileOperation::SIZE};

// Indexed by the enumerator's value, so the names must stand in the order of pc::FileOperation.
// The harness's own tests look for "create" and "write" in the failure texts.
const char* operation_name(FileOperation operation) {
    constexpr std::array<const char*, pc::FILE_OPERATION_KINDS> names{"open",  "create", "read",   "write", "seek",
                                                                      "close", "rename", "remove", "sync",  "size"};
    return names[static_cast<size_t>(operation)];
}

// The dialog texts start at column 17 of the path's row.
std::string image_cells(const test_support::TestPc& pc, int row, size_t length) {
    // Only as many cells as the expected message has are taken: for the 22 characters of
    // OPEN_OUTPUT, columns 17 to 38. Text further right on the row is not compared.
    return pc.row_text(row, 0).substr(17, length);
}

std::string_view expected_message(const SweepPath& path, FileOperation operation, int k) {
    std::string_view message = HARMLESS;
    int from = 0;
    for (const OperationRule& rule : path.rules) {
        // The rule with the highest from_call not above k wins, whatever the order of the list.
        // With rules from calls 1 and 3, call 2 gets the first message and calls 3 and 4 the
        // second. No matching rule leaves HARMLESS.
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

// A path set up to run: its files made, the state filled, the keys queued, and
// what must survive a failure taken down.
struct PathRun {
    explicit PathRun(const SweepPath& path)
        : targets(std::make_unique<fuzz::LoadTargets>()), before(std::make_unique<fuzz::LoadSnapshot>()) {
        fuzz::fill_distinct_state(*targets);
        path.make_files();
        // Listed after make_files, so the path's own input files count as belonging there.
        names_before = folder_names();
        if (!path.old_file.empty()) old_bytes = read_file(std::string(path.old_file));
        fuzz::take_snapshot(*targets, *before);
        type_keys(pc, path.keys);
        // Queued in the run without a failure too, because the setup does not know whether a
        // question or message will come.
        type_keys(pc, path.after_keys);
    }

    // Runs the path; true when it returned to wait for the next key.
    bool run(const SweepPath& path) {
        Run run{*targets, pc};
        return test_support::run_until_end([&] { path.run(run); }) == test_support::RETURNED;
    }

    // Declared first, so the folder is there before the other members are built and goes after
    // them.
    ScratchFolder folder;
    test_support::TestPc pc;
    std::unique_ptr<fuzz::LoadTargets> targets;
    std::unique_ptr<fuzz::LoadSnapshot> before;
    std::vector<std::string> names_before;
    Bytes old_bytes;
};

using OperationCalls = std::array<int, pc::FILE_OPERATION_KINDS>;

// The path with nothing failing: it completes, and makes this many calls of each operation.
OperationCalls calls_when_nothing_fails(const SweepPath& path) {
    SCOPED_TRACE(std::string(path.name) + ", nothing failing");
    PathRun setup(path);
    setup.pc.machine.dos.clear_injected_failure();
    EXPECT_TRUE(setup.run(path)) << "the dialog did not return to the next key";
    Run run{*setup.targets, setup.pc};
    EXPECT_EQ(path.check_completed(run, *setup.before), "");
    OperationCalls calls{};
    int all_calls = 0;
    for (FileOperation operation : ALL_OPERATIONS) {
        calls[static_cast<size_t>(operation)] = setup.pc.machine.dos.operation_calls(operation);
        all_calls += calls[static_cast<size_t>(operation)];
    }
    // A path that bypasses the injection point gives the sweep nothing to fail.
    EXPECT_GT(all_calls, 0) << "the path makes no file operation the DOS counts";
    // Without rules the loop below would check nothing, and each failure would be taken as
    // harmless.
    EXPECT_FALSE(path.rules.empty()) << "the path states no operation it must reach";
    for (const OperationRule& rule : path.rules) {
        // Being non-fatal, these checks can all report in one run, which the harness's tests rely
        // on when they look for several messages together.
        EXPECT_GE(calls[static_cast<size_t>(rule.operation)], rule.from_call)
            << "the path never reaches call " << rule.from_call << " of " << operation_name(rule.operation) << " ("
            << calls[static_cast<size_t>(rule.operation)] << " made)";
    }
    return calls;
}

// One case: the path with operation failing at its k-th call, which the path makes.
void run_case(const SweepPath& path, FileOperation operation, int k) {
    SCOPED_TRACE(std::string(path.name) + ", " + operation_name(operation) + " fails at call " + std::to_string(k));
    PathRun setup(path);
    setup.pc.machine.dos.inject_failure(operation, k);
    const bool returned = setup.run(path);
    // Read before the failure is cleared; clearing it then keeps it from striking any file
    // operation made by the checks below.
    const bool fired = setup.pc.machine.dos.injected_failure_hit();
    setup.pc.machine.dos.clear_injected_failure();
    // k comes from the counting run, so a path must make the same calls each time it is run, at
    // least up to the one that fails.
    EXPECT_TRUE(fired) << "the injected failure did not happen";
    EXPECT_TRUE(returned) << "the dialog did not return to the next key";

    test_support::TestPc& pc = setup.pc;
    Run run{*setup.targets, pc};
    const std::string_view message = expected_message(path, operation, k);
    // A harmless failure must pass the same check as a completed run. It returns early because a
    // completed path may well have added or changed files.
    if (message.empty()) {
        EXPECT_EQ(path.check_completed(run, *setup.before), "");
        return;
    }
    // BELL_ONLY is a marker and not a text on the screen, so it must be handled before the row is
    // compared.
    if (message == BELL_ONLY) {
        EXPECT_GT(pc.machine.bells(), 0u) << "no bell for the refusal";
    } else {
        EXPECT_EQ(image_cells(pc, path.message_row, message.size()), message);
    }
    // This compares names alone; the bytes are compared just for old_file.
    EXPECT_EQ(folder_names(), setup.names_before) << "a file was left or lost";
    if (!path.old_file.empty()) {
        EXPECT_EQ(read_file(std::string(path.old_file)), setup.old_bytes) << path.old_file << " changed";
    }
    if (path.kept == MemoryKept::EVERYTHING) {
        EXPECT_EQ(fuzz::differences_from(*setup.targets, *setup.before), "");
    } else {
        EXPECT_EQ(image_differences(*setup.targets, *setup.before), "");
    }
}

}  // namespace

std::string image_differences(fuzz::LoadTargets& targets, const fuzz::LoadSnapshot& before) {
    // Both banks are compared over their full length, so a stray write outside the current image's
    // lines is noticed too.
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
        const OperationCalls calls = calls_when_nothing_fails(path);
        for (FileOperation operation : ALL_OPERATIONS) {
            // Calls are numbered from 1. A path that makes 2 creates and 5 writes gives 7 cases;
            // the run that counted them is not among them.
            for (int k = 1; k <= calls[static_cast<size_t>(operation)]; ++k) {
                ++cases;
                run_case(path, operation, k);
            }
        }
    }
    return cases;
}

}  // namespace reliability
