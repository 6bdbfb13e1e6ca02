// The failure sweep's harness: a path (its files, keys, dialog and what a
// completed run leaves) and the rules that say which message each failing
// operation gets. The path runs once with nothing failing, which counts its
// calls of each operation; then each of those calls fails in turn, and must
// have failed.
//
// The cases come from the calls the injection point counts, so a path that
// wrote around it would make fewer cases and still pass. The rules therefore
// also state what the path must reach: each rule's call of its operation must
// be made when nothing fails, a path must state at least one, and a path that
// makes no call at all fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "load_invariants.h"
#include "platform/dos.h"
#include "support/test_machine.h"

namespace reliability {

inline constexpr std::string_view OPEN_OUTPUT = "open output file error";
inline constexpr std::string_view WRITE_ERROR = "Write error - file not saved !";
inline constexpr std::string_view OPEN_INPUT = "open input file error";
inline constexpr std::string_view ILLEGAL_HEADER = "Illegal data in header - try again [y/n] ?";
inline constexpr std::string_view ILLEGAL_SIZE = "Illegal file size - try again [y/n] ?";
// A failure there does not matter: the path completes as if nothing had failed.
inline constexpr std::string_view HARMLESS = "";
// The path refuses with the bell alone and changes nothing.
inline constexpr std::string_view BELL_ONLY = "\a";

// From its from_call-th call on (until a later rule of the same operation), a
// failing operation gets message. Operations without a rule are harmless. The
// path must make that many calls of the operation.
struct OperationRule {
    pc::FileOperation operation;
    int from_call = 1;
    std::string_view message;
};

struct Run {
    fuzz::LoadTargets& targets;
    test_support::TestPc& pc;
};

// What a failing path must leave in memory as it was.
enum class MemoryKept {
    EVERYTHING,  // the store and every SharedState item
    IMAGE,       // the store, dimensions and view (the operation's own screens may change the rest)
};

struct SweepPath {
    std::string_view name;
    void (*make_files)();
    std::string_view keys;  // typed, with '\n' for Enter and '\x1b' for Esc
    void (*run)(Run& run);
    int message_row = 0;
    std::string_view old_file;  // kept byte for byte when the path fails ("" none)
    // What a completed path leaves: empty when it is right.
    std::string (*check_completed)(Run& run, const fuzz::LoadSnapshot& before);
    std::vector<OperationRule> rules;
    // Typed after the path's keys: the answer to a question, the key after a message.
    std::string_view after_keys = "n";
    MemoryKept kept = MemoryKept::EVERYTHING;
};

// Runs every case of every path; returns the number of (path, operation, k) cases.
int sweep(const std::vector<SweepPath>& paths);

// Empty when the store, dimensions and view are as in before.
std::string image_differences(fuzz::LoadTargets& targets, const fuzz::LoadSnapshot& before);

}  // namespace reliability
