// Every save and load path with each file operation failing in turn, at its
// first call, its second, ... until the path completes without reaching it.
// Whatever fails, the dialog gives its answer and returns to the next key, the
// old file stays byte for byte, no temporary file is left, and the image, LUT
// and palette in memory are as they were unless the load completed.
//
// The engines' paths (the file filters, the two-image operations, the file
// tools) are swept in engine_sweep_test.cpp with the same harness.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/load_dialog.h"
#include "image/save_dialog.h"
#include "load_invariants.h"
#include "reliability/scratch_folder.h"
#include "reliability/sweep.h"
#include "support/image_file.h"
#include "support/test_machine.h"

namespace {

using pc::FileOperation;
using reliability::Bytes;

using reliability::HARMLESS;
using reliability::ILLEGAL_HEADER;
using reliability::ILLEGAL_SIZE;
using reliability::OPEN_INPUT;
using reliability::OPEN_OUTPUT;
using reliability::OperationRule;
using reliability::Run;
using reliability::SweepPath;
using reliability::WRITE_ERROR;

// Of the requests below only MENU_IMAGE hands this over as restore_covered; it ignores its
// arguments, so a load that calls it repaints nothing.
void restore_nothing(int, int, int) {}

// SCENE_LINES is SCENE without its 512 header bytes, so the separate-header path loads the same
// pixels as the embedded ones and one check serves both. The 6 and 12 here, in SCENE_HEADER's
// second and third numbers and in check_scene_loaded must change together.
const Bytes OLD_IMAGE = reliability::embedded_image(2, 4, 'o');
const Bytes SCENE = reliability::embedded_image(6, 12, 's');
const Bytes SCENE_LINES(SCENE.begin() + 512, SCENE.end());
const std::string_view SCENE_HEADER = "    0    6   12    0\r\nthe scene in two files";

// Byte i is i * step + 1 cut to eight bits: with step 3, byte 84 is 253 and byte 85, being 256, is
// stored as 0. An odd step gives 256 bytes that all differ, so a LUT shifted by even one entry
// does not compare equal.
Bytes numbered(size_t size, int step) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * step + 1);
    return bytes;
}
const Bytes OLD_LUT = numbered(256, 3);
const Bytes OLD_PALETTE = numbered(20, 5);

// Saves from the same state and store that check_saved later compares with the snapshot, so a save
// that alters memory shows up there.
void save(Run& run, image::SaveKind kind) {
    image::SharedState& s = run.targets.state;
    image::SaveItems items{.store = run.targets.store, .image = s.image, .display = s.display};
    image::save_file(run.pc.machine.dos, kind, items, ui::FRAME_POPUP);
}

// The answer and status are dropped on purpose: a path's check judges a load by what is in memory
// afterwards.
void load(Run& run, const image::LoadRequest& request) {
    image::LoadItems items = run.targets.items();
    int answer = 0;
    int status = 0;
    image::load_file(run.pc.machine.dos, request, items, answer, status);
}

// With whole_image false the subimage form follows the filename, which is why the paths using this
// request type a second Enter.
const image::LoadRequest MENU_IMAGE{.kind = image::LoadKind::IMAGE,
                                    .prompt = "Enter filename:",
                                    .input_column = 33,
                                    .loading_title = {},
                                    .whole_image = false,
                                    .restore_covered = restore_nothing};
// With whole_image true no form is shown, so one Enter after the name is all the typing a load
// needs.
const image::LoadRequest MULTI_IMAGE{.kind = image::LoadKind::MULTI_IMAGE,
                                     .prompt = "mask:",
                                     .input_column = 23,
                                     .loading_title = "      M A S K   F I L E   L O A D I N G",
                                     .whole_image = true};
const image::LoadRequest MENU_LUT{.kind = image::LoadKind::LUT,
                                  .prompt = "Enter filename:",
                                  .input_column = 33,
                                  .loading_title = {},
                                  .whole_image = false};
const image::LoadRequest MENU_PALETTE{.kind = image::LoadKind::PALETTE,
                                      .prompt = "Enter filename:",
                                      .input_column = 33,
                                      .loading_title = {},
                                      .whole_image = false};

// Saving changes nothing in memory; the file holds exactly expected.
std::string check_saved(Run& run, const fuzz::LoadSnapshot& before, const std::string& name, const Bytes& expected) {
    // An empty string means passed, here and in the other checks. Memory is compared first, then
    // the folder, which must hold name and nothing else, so a temporary file left behind fails
    // even when the saved bytes are right.
    if (auto changed = fuzz::differences_from(run.targets, before); !changed.empty()) return "the save " + changed;
    if (reliability::folder_names() != std::vector<std::string>{name}) return "other files beside " + name;
    return reliability::read_file(name) == expected ? std::string() : name + " is not what was saved";
}

// The start state's image (24 lines of 40 pixels, all in bank 0) as a saved file.
Bytes saved_image(const fuzz::LoadSnapshot& before) {
    // The expected file is built from the snapshot taken before the save, not from memory after
    // it, so a save that spoiled the image could not also spoil the expectation. The pixels are
    // the first 24 * 40 = 960 bytes of bank 0; a start image of another size needs other numbers
    // here.
    const std::string_view text(reinterpret_cast<const char*>(before.state.image.header_text.data()),
                                before.state.image.header_text.size());
    return test_support::image_file({.lines = 24, .line_length = 40, .text = text},
                                    std::span(before.bank0.data(), 24 * 40));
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

// Each rule pairs the k-th call of an operation with what the dialog is to show when that call
// fails. Failing to learn the old file's length stops nothing, so the first OPEN, SIZE and CLOSE
// are harmless; the second CLOSE ends the writing of the new file, and its failure is a write
// error.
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

// The first OPEN and READ look for the embedded header and the second ones fetch the pixels, so k
// decides the message. A change in how often the loader opens or reads the file shifts these
// numbers.
const std::vector<OperationRule> EMBEDDED_FORM_LOAD_RULES{
    {FileOperation::OPEN, 1, PLEASE_ANSWER}, {FileOperation::READ, 1, PLEASE_ANSWER},
    {FileOperation::OPEN, 2, OPEN_INPUT},    {FileOperation::READ, 2, OPEN_INPUT},
    {FileOperation::SEEK, 1, OPEN_INPUT},
};

// The same calls fail as in the form's rules, but no second Enter is typed here, so the message
// about the header is still the one showing.
const std::vector<OperationRule> EMBEDDED_LOAD_RULES{
    {FileOperation::OPEN, 1, ILLEGAL_HEADER}, {FileOperation::READ, 1, ILLEGAL_HEADER},
    {FileOperation::OPEN, 2, OPEN_INPUT},     {FileOperation::READ, 2, OPEN_INPUT},
    {FileOperation::SEEK, 1, OPEN_INPUT},
};

// The checks describe a path that completed, while the rules say what a failing call shows. The
// keys must fit the dialog exactly: a save over an old file needs the y after the name, a save
// under a new name has no question to answer.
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
         // With no old file to measure there is no earlier OPEN or CLOSE, so the first CLOSE is
         // already that of the written file and counts as a write error. The typed NEW gets its
         // extension from the dialog.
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
         // A LUT file is the bare table with no header, so the expected bytes are the snapshot's
         // LUT as it stands.
         return check_saved(run, before, "OLD.str",
                            Bytes(before.state.display.LUT.begin(), before.state.display.LUT.end()));
     },
     SAVE_OVER_OLD_RULES},
    {"save palette over an old one", [] { reliability::write_file("OLD.pal", OLD_PALETTE); }, "OLD\ny",
     [](Run& run) { save(run, image::SAVE_PALETTE); }, 10, "OLD.pal",
     [](Run& run, const fuzz::LoadSnapshot& before) {
         // The file holds the registers followed by four bytes of grey_ramp. The zeros hold only
         // while the start state's grey_ramp is 0.
         Bytes expected(before.state.display.palette.registers.begin(), before.state.display.palette.registers.end());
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
         // The header file is text and SCENE.DAT holds the pixels alone. Here the first OPEN, READ
         // and SEEK already give the message that belongs to the second OPEN and READ when the
         // header is embedded.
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
         // Compares the whole table, length included. In the rules below, the first OPEN goes with
         // the size check, so its failure reads as an illegal size; the second OPEN is the one
         // that reads the data.
         return Bytes(run.targets.state.display.LUT.begin(), run.targets.state.display.LUT.end()) == OLD_LUT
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
         // The comparison runs over as many bytes as there are registers, so OLD_PALETTE must
         // never be shorter than that.
         const ui::PaletteRecord& p = run.targets.state.display.palette;
         return std::equal(p.registers.begin(), p.registers.end(), OLD_PALETTE.begin())
                    ? std::string()
                    : "the palette is not the file's";
     },
     {{FileOperation::OPEN, 1, ILLEGAL_SIZE},
      {FileOperation::SIZE, 1, ILLEGAL_SIZE},
      {FileOperation::OPEN, 2, OPEN_INPUT},
      {FileOperation::READ, 1, OPEN_INPUT}}},
};

TEST(FailureSweep, EveryOperationOfEveryPathFailsInTurn) {
    // The count covers every path, operation and k tried; it is reported but not compared with a
    // fixed number, so adding a path needs no change here.
    const int cases = reliability::sweep(PATHS);
    std::cout << "failure sweep of the saves and loads: " << PATHS.size() << " paths, " << cases
              << " (path, operation, k) cases\n";
    RecordProperty("cases", cases);
}

}  // namespace
