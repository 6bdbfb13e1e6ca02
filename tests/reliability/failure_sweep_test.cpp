// Every save and load path with each file operation failing in turn, at its
// first call, its second, ... until the path completes without reaching it.
// Whatever fails, the dialog gives its answer and returns to the next key, the
// old file stays byte for byte, no temporary file is left, and the image, LUT
// and palette in memory are as they were unless the load completed.
//
// A new path (the filter engines, the two-image operations, the utilities'
// outputs) is one entry of PATHS: its files, its keys, its dialog, what a
// completed run leaves, and the message each failing operation gets.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/load_dialog.h"
#include "image/save_dialog.h"
#include "load_invariants.h"
#include "reliability/scratch_folder.h"
#include "support/test_machine.h"

namespace {

using pc::FileOperation;
using reliability::Bytes;

constexpr std::string_view OPEN_OUTPUT = "open output file error";
constexpr std::string_view WRITE_ERROR = "Write error - file not saved !";
constexpr std::string_view OPEN_INPUT = "open input file error";
constexpr std::string_view ILLEGAL_HEADER = "Illegal data in header - try again [y/n] ?";
constexpr std::string_view ILLEGAL_SIZE = "Illegal file size - try again [y/n] ?";
// A failure there does not matter: the path completes as if nothing had failed.
constexpr std::string_view HARMLESS = "";

constexpr std::array<FileOperation, pc::FILE_OPERATION_KINDS> ALL_OPERATIONS{
    FileOperation::OPEN,  FileOperation::CREATE, FileOperation::READ,   FileOperation::WRITE, FileOperation::SEEK,
    FileOperation::CLOSE, FileOperation::RENAME, FileOperation::REMOVE, FileOperation::SYNC,  FileOperation::SIZE};

const char* operation_name(FileOperation operation) {
    constexpr std::array<const char*, pc::FILE_OPERATION_KINDS> names{"open",  "create", "read",   "write", "seek",
                                                                      "close", "rename", "remove", "sync",  "size"};
    return names[static_cast<size_t>(operation)];
}

// From its from_call-th call on (until a later rule of the same operation), a
// failing operation gets message. Operations without a rule are harmless.
struct OperationRule {
    FileOperation operation;
    int from_call = 1;
    std::string_view message;
};

struct Run {
    fuzz::LoadTargets& targets;
    test_support::TestPc& pc;
};

struct SweepPath {
    std::string_view name;
    void (*make_files)();
    std::string_view keys;  // typed, with '\n' for Enter
    void (*run)(Run& run);
    int message_row = 0;
    std::string_view old_file;  // kept byte for byte when the path fails ("" none)
    // What a completed path leaves: empty when it is right.
    std::string (*check_completed)(Run& run, const fuzz::LoadSnapshot& before);
    std::vector<OperationRule> rules;
};

void restore_nothing(int, int, int) {}

const Bytes OLD_IMAGE = reliability::embedded_image(2, 4, 'o');
const Bytes SCENE = reliability::embedded_image(6, 12, 's');
const Bytes SCENE_LINES(SCENE.begin() + 512, SCENE.end());
const std::string_view SCENE_HEADER = "    0    6   12    0\r\nthe scene in two files";

Bytes numbered(size_t size, int step) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * step + 1);
    return bytes;
}
const Bytes OLD_LUT = numbered(256, 3);
const Bytes OLD_PALETTE = numbered(20, 5);

void save(Run& run, int kind) {
    image::SharedState& s = run.targets.state;
    image::SaveItems items{run.targets.store, s.LUT, s.palette, s.dimensions, s.view, s.line_buffer, s.header_text};
    image::save_file(kind, items, ui::FRAME_POPUP);
}

void load(Run& run, const image::LoadRequest& request) {
    image::LoadItems items = run.targets.items();
    int answer = 0;
    int status = 0;
    image::load_file(request, items, answer, status);
}

const image::LoadRequest MENU_IMAGE{1, "Enter filename:", 33, "", false, restore_nothing};
const image::LoadRequest MULTI_IMAGE{-1, "mask:", 23, "      M A S K   F I L E   L O A D I N G", true};
const image::LoadRequest MENU_LUT{2, "Enter filename:", 33, "", false};
const image::LoadRequest MENU_PALETTE{3, "Enter filename:", 33, "", false};

// Saving changes nothing in memory; the file holds exactly expected.
std::string check_saved(Run& run, const fuzz::LoadSnapshot& before, const std::string& name, const Bytes& expected) {
    if (auto changed = fuzz::differences_from(run.targets, before); !changed.empty()) return "the save " + changed;
    if (reliability::folder_names() != std::vector<std::string>{name}) return "other files beside " + name;
    return reliability::read_file(name) == expected ? std::string() : name + " is not what was saved";
}

// The start state's image (24 lines of 40 pixels, all in bank 0) as a saved file.
Bytes saved_image(const fuzz::LoadSnapshot& before) {
    Bytes bytes(512, 0);
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB, 24, 0, 40, 0, 0};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    std::copy(before.state.header_text.begin(), before.state.header_text.end(), bytes.begin() + 9);
    bytes.insert(bytes.end(), before.bank0.begin(), before.bank0.begin() + 24 * 40);
    return bytes;
}

std::string check_scene_loaded(Run& run, const fuzz::LoadSnapshot&) {
    if (auto broken = fuzz::check_loaded_image(run.targets.state, 6, 12); !broken.empty()) return broken;
    std::vector<uint8_t> line(12);
    for (int l = 0; l < 6; ++l) {
        image::fetch_line(run.targets.store, line, l, 12, 0, 12);
        if (!std::equal(line.begin(), line.end(), SCENE_LINES.begin() + l * 12)) return "the pixels are not the file's";
    }
    return {};
}

const std::vector<OperationRule> SAVE_OVER_OLD_RULES{
    {FileOperation::OPEN, 1, HARMLESS},  // the old file's length for the free space
    {FileOperation::SIZE, 1, HARMLESS},      {FileOperation::CLOSE, 1, HARMLESS},
    {FileOperation::CLOSE, 2, WRITE_ERROR},  {FileOperation::CREATE, 1, OPEN_OUTPUT},
    {FileOperation::WRITE, 1, WRITE_ERROR},  {FileOperation::SYNC, 1, WRITE_ERROR},
    {FileOperation::RENAME, 1, WRITE_ERROR},
};

// The Enter meant for the subimage form meets the question first and gets the
// request for an answer, which the next key gives.
constexpr std::string_view PLEASE_ANSWER = "Please answer the question [y/n] !";

const std::vector<OperationRule> EMBEDDED_FORM_LOAD_RULES{
    {FileOperation::OPEN, 1, PLEASE_ANSWER}, {FileOperation::READ, 1, PLEASE_ANSWER},
    {FileOperation::OPEN, 2, OPEN_INPUT},    {FileOperation::READ, 2, OPEN_INPUT},
    {FileOperation::SEEK, 1, OPEN_INPUT},
};

const std::vector<OperationRule> EMBEDDED_LOAD_RULES{
    {FileOperation::OPEN, 1, ILLEGAL_HEADER}, {FileOperation::READ, 1, ILLEGAL_HEADER},
    {FileOperation::OPEN, 2, OPEN_INPUT},     {FileOperation::READ, 2, OPEN_INPUT},
    {FileOperation::SEEK, 1, OPEN_INPUT},
};

const std::vector<SweepPath> PATHS{
    {"save image over an old one", [] { reliability::write_file("OLD.DAT", OLD_IMAGE); }, "OLD\ny",
     [](Run& run) { save(run, image::SAVE_IMAGE); }, 6, "OLD.DAT",
     [](Run& run, const fuzz::LoadSnapshot& before) {
         return check_saved(run, before, "OLD.DAT", saved_image(before));
     },
     SAVE_OVER_OLD_RULES},
    {"save image as a new file",
     [] {},
     "NEW\n",
     [](Run& run) { save(run, image::SAVE_IMAGE); },
     6,
     "",
     [](Run& run, const fuzz::LoadSnapshot& before) {
         return check_saved(run, before, "NEW.DAT", saved_image(before));
     },
     {{FileOperation::CREATE, 1, OPEN_OUTPUT},
      {FileOperation::WRITE, 1, WRITE_ERROR},
      {FileOperation::SYNC, 1, WRITE_ERROR},
      {FileOperation::CLOSE, 1, WRITE_ERROR},
      {FileOperation::RENAME, 1, WRITE_ERROR}}},
    {"save LUT over an old one", [] { reliability::write_file("OLD.str", OLD_LUT); }, "OLD\ny",
     [](Run& run) { save(run, image::SAVE_LUT); }, 8, "OLD.str",
     [](Run& run, const fuzz::LoadSnapshot& before) {
         return check_saved(run, before, "OLD.str", Bytes(before.state.LUT.begin(), before.state.LUT.end()));
     },
     SAVE_OVER_OLD_RULES},
    {"save palette over an old one", [] { reliability::write_file("OLD.pal", OLD_PALETTE); }, "OLD\ny",
     [](Run& run) { save(run, image::SAVE_PALETTE); }, 10, "OLD.pal",
     [](Run& run, const fuzz::LoadSnapshot& before) {
         Bytes expected(before.state.palette.registers.begin(), before.state.palette.registers.end());
         expected.insert(expected.end(), {0, 0, 0, 0});  // grey_ramp 0, little-endian
         return check_saved(run, before, "OLD.pal", expected);
     },
     SAVE_OVER_OLD_RULES},
    {"load image, embedded header, subimage form", [] { reliability::write_file("SCENE.dat", SCENE); }, "SCENE\n\n",
     [](Run& run) { load(run, MENU_IMAGE); }, 6, "SCENE.dat", check_scene_loaded, EMBEDDED_FORM_LOAD_RULES},
    {"load image, embedded header, whole image", [] { reliability::write_file("SCENE.dat", SCENE); }, "SCENE\n",
     [](Run& run) { load(run, MULTI_IMAGE); }, 19, "SCENE.dat", check_scene_loaded, EMBEDDED_LOAD_RULES},
    {"load image, separate header",
     [] {
         reliability::write_file("SCENE.HDR", Bytes(SCENE_HEADER.begin(), SCENE_HEADER.end()));
         reliability::write_file("SCENE.DAT", SCENE_LINES);
     },
     "SCENE\n\n",
     [](Run& run) { load(run, MENU_IMAGE); },
     6,
     "SCENE.DAT",
     check_scene_loaded,
     {{FileOperation::OPEN, 1, OPEN_INPUT},
      {FileOperation::READ, 1, OPEN_INPUT},
      {FileOperation::SEEK, 1, OPEN_INPUT}}},
    {"load LUT",
     [] { reliability::write_file("OLD.STR", OLD_LUT); },
     "OLD\n",
     [](Run& run) { load(run, MENU_LUT); },
     8,
     "OLD.STR",
     [](Run& run, const fuzz::LoadSnapshot&) {
         return Bytes(run.targets.state.LUT.begin(), run.targets.state.LUT.end()) == OLD_LUT
                    ? std::string()
                    : "the LUT is not the file's";
     },
     {{FileOperation::OPEN, 1, ILLEGAL_SIZE},
      {FileOperation::SIZE, 1, ILLEGAL_SIZE},
      {FileOperation::OPEN, 2, OPEN_INPUT},
      {FileOperation::READ, 1, OPEN_INPUT}}},
    {"load palette",
     [] { reliability::write_file("OLD.PAL", OLD_PALETTE); },
     "OLD\n",
     [](Run& run) { load(run, MENU_PALETTE); },
     10,
     "OLD.PAL",
     [](Run& run, const fuzz::LoadSnapshot&) {
         const ui::PaletteRecord& p = run.targets.state.palette;
         return std::equal(p.registers.begin(), p.registers.end(), OLD_PALETTE.begin())
                    ? std::string()
                    : "the palette is not the file's";
     },
     {{FileOperation::OPEN, 1, ILLEGAL_SIZE},
      {FileOperation::SIZE, 1, ILLEGAL_SIZE},
      {FileOperation::OPEN, 2, OPEN_INPUT},
      {FileOperation::READ, 1, OPEN_INPUT}}},
};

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

struct CaseResult {
    bool reached = false;  // the k-th call happened
};

// One case: the path with operation failing at its k-th call.
CaseResult run_case(const SweepPath& path, FileOperation operation, int k) {
    SCOPED_TRACE(std::string(path.name) + ", " + operation_name(operation) + " fails at call " + std::to_string(k));
    reliability::ScratchFolder folder;
    test_support::TestPc pc;
    auto targets = std::make_unique<fuzz::LoadTargets>();
    fuzz::fill_distinct_state(*targets);
    path.make_files();
    const std::vector<std::string> names_before = reliability::folder_names();
    const Bytes old_bytes = path.old_file.empty() ? Bytes{} : reliability::read_file(std::string(path.old_file));
    auto before = std::make_unique<fuzz::LoadSnapshot>();
    fuzz::take_snapshot(*targets, *before);

    for (char c : path.keys) {
        if (c == '\n') {
            pc.press("Enter");
        } else {
            pc.type(std::string_view(&c, 1));
        }
    }
    pc.type("n");  // the answer to the question, or the key after the message

    pc.machine.dos.inject_failure(operation, k);
    Run run{*targets, pc};
    const int end = test_support::run_until_end([&] { path.run(run); });
    CaseResult result;
    result.reached = pc.machine.dos.injected_failure_hit();
    pc.machine.dos.clear_injected_failure();
    EXPECT_EQ(end, -1000) << "the dialog did not return to the next key";

    const std::string_view message = result.reached ? expected_message(path, operation, k) : HARMLESS;
    if (message.empty()) {
        EXPECT_EQ(path.check_completed(run, *before), "");
        return result;
    }
    EXPECT_EQ(image_cells(pc, path.message_row, message.size()), message);
    EXPECT_EQ(reliability::folder_names(), names_before) << "a file was left or lost";
    if (!path.old_file.empty()) {
        EXPECT_EQ(reliability::read_file(std::string(path.old_file)), old_bytes);
    }
    EXPECT_EQ(fuzz::differences_from(*targets, *before), "");
    return result;
}

TEST(FailureSweep, EveryOperationOfEveryPathFailsInTurn) {
    int cases = 0;
    for (const SweepPath& path : PATHS) {
        for (FileOperation operation : ALL_OPERATIONS) {
            for (int k = 1; k < 1000; ++k) {
                ++cases;
                if (!run_case(path, operation, k).reached) break;
            }
        }
    }
    std::cout << "failure sweep: " << PATHS.size() << " paths, " << cases << " (path, operation, k) cases\n";
    RecordProperty("cases", cases);
}

}  // namespace
