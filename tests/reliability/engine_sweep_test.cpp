// The engines' paths with each file operation failing in turn: the three file
// filters, the two-image operations once their second file is accepted, Add
// Constant and Convert. Whatever fails, the path shows its message (or only
// the bell) and returns to the next key, the old output stays byte for byte,
// no temporary file is left, and the image in memory is as it was.
// Smoothing and gradients work in memory and open no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "filters/filter_dialogs.h"
#include "multi/operations.h"
#include "reliability/scratch_folder.h"
#include "reliability/sweep.h"
#include "support/image_file.h"
#include "utils/add_constant_command.h"
#include "utils/convert_command.h"

namespace {

using pc::FileOperation;
using reliability::BELL_ONLY;
using reliability::Bytes;
using reliability::HARMLESS;
using reliability::MemoryKept;
using reliability::OPEN_INPUT;
using reliability::OPEN_OUTPUT;
using reliability::Run;
using reliability::SweepPath;
using reliability::WRITE_ERROR;

constexpr std::string_view READ_ERROR = "Read error - file not filtered !";
constexpr std::string_view FILE_NOT_FOUND = "File not found - try again [y/n] ?";

const Bytes SCENE = reliability::embedded_image(6, 12, 's');
const Bytes SCENE_LINES(SCENE.begin() + 512, SCENE.end());
const std::string_view SCENE_HEADER = "    0    6   12    0\r\nthe scene in two files";
const Bytes OLD_OUTPUT{'o', 'l', 'd', ' ', 'o', 'u', 't', 'p', 'u', 't'};

// The output of a completed path: exactly size bytes beginning with head, and
// no other file beside the path's own.
std::string check_output(const std::string& name, size_t size, const Bytes& head, std::vector<std::string> names) {
    const Bytes now = reliability::read_file(name);
    if (now.size() != size) return name + " has " + std::to_string(now.size()) + " bytes";
    if (!std::equal(head.begin(), head.end(), now.begin())) return name + " does not begin as it should";
    std::sort(names.begin(), names.end());
    if (reliability::folder_names() != names) return "other files beside " + name;
    return {};
}

// --- The file filters: SCENE through the dialog, over an old output.

void filter_files(const char* output) {
    reliability::write_file("SCENE.dat", SCENE);
    reliability::write_file(output, OLD_OUTPUT);
}

std::string check_filtered(const char* output, Run& run, const fuzz::LoadSnapshot& before) {
    if (auto changed = fuzz::differences_from(run.targets, before); !changed.empty()) return "the filter " + changed;
    const Bytes head(SCENE.begin(), SCENE.begin() + 512);
    return check_output(output, SCENE.size(), head, {"SCENE.dat", output});
}

// The input's header check, then the engine. The space check reads no old
// output: its length is no room for the new file.
std::vector<reliability::OperationRule> filter_rules() {
    return {
        {FileOperation::OPEN, 1, BELL_ONLY},
        {FileOperation::READ, 1, BELL_ONLY},
        {FileOperation::OPEN, 2, OPEN_INPUT},
        {FileOperation::CREATE, 1, OPEN_OUTPUT},
        {FileOperation::READ, 2, READ_ERROR},
        {FileOperation::WRITE, 1, WRITE_ERROR},
        // The header check's file and the input once read to its end.
        {FileOperation::CLOSE, 1, HARMLESS},
        {FileOperation::CLOSE, 3, WRITE_ERROR},
        {FileOperation::SYNC, 1, WRITE_ERROR},
        {FileOperation::RENAME, 1, WRITE_ERROR},
    };
}

// --- The two-image operations: the image in memory (24 x 40, loaded whole)
// and B.DAT, an embedded-header file of the same size, already accepted.

const Bytes SECOND = reliability::embedded_image(24, 40, 'b');

struct MultiRun {
    image::LoadSelection selection{1, 24, 1, 1, 40, 1};
    contrast::HistogramRecord histogram_record;
    multi::MultiImageRecord record;
};

// The first image's load selection is the image session's.
multi::MultiImageItems multi_items(Run& run, MultiRun& m) {
    image::SharedState& s = run.targets.state;
    s.image.load_selection = m.selection;
    m.record.second_file = multi::SecondFile{"B.DAT", true, 40, 1};
    return multi::MultiImageItems{.store = run.targets.store,
                                  .image = s.image,
                                  .display = s.display,
                                  .histogram_cache = s.histogram_cache,
                                  .selection = s.selection,
                                  .histogram_record = m.histogram_record,
                                  .record = m.record};
}

template <multi::AfterOperation (*operation)(pc::Dos&, const multi::MultiImageItems&)>
void run_operation(Run& run) {
    auto m = std::make_unique<MultiRun>();
    operation(run.pc.machine.dos, multi_items(run, *m));
}

// The image in memory, line by line, as a transform of the two images' pixels.
std::string check_store(Run& run, const fuzz::LoadSnapshot& before, uint8_t (*pixel)(uint8_t a, uint8_t b)) {
    std::vector<uint8_t> line(40);
    for (int l = 0; l < 24; ++l) {
        image::fetch_line(run.targets.store, line, l, 40, 0, 40);
        for (int p = 0; p < 40; ++p) {
            const uint8_t a = before.bank0[static_cast<size_t>(l * 40 + p)];
            const uint8_t b = SECOND[512 + static_cast<size_t>(l * 40 + p)];
            if (line[static_cast<size_t>(p)] != pixel(a, b)) {
                return "pixel " + std::to_string(p + 1) + " of line " + std::to_string(l + 1) + " is wrong";
            }
        }
    }
    return {};
}

uint8_t second_pixel(uint8_t, uint8_t b) {
    return b;
}
uint8_t first_pixel(uint8_t a, uint8_t) {
    return a;
}
// 256 (a - b) / (a + b), truncated toward zero, clipped to 0 ... 255.
uint8_t ndvi_pixel(uint8_t a, uint8_t b) {
    const int v = 256 * (a - b) / (a + b);
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}
// The form's starting values: a + 2 b + 3.
uint8_t arithmetic_pixel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::min(a + 2 * b + 3, 255));
}

// The engines read B.DAT: an open, the seek past its header, a read per line.
const std::vector<reliability::OperationRule> ENGINE_RULES{
    {FileOperation::OPEN, 1, OPEN_INPUT},
    {FileOperation::SEEK, 1, OPEN_INPUT},
    {FileOperation::READ, 1, OPEN_INPUT},
};

void second_files() {
    reliability::write_file("B.DAT", SECOND);
}

// --- The file tools.

void add_constant_files() {
    reliability::write_file("SCENE.dat", SCENE);
    reliability::write_file("OUT.dat", OLD_OUTPUT);
}

std::string check_added(Run& run, const fuzz::LoadSnapshot& before) {
    if (auto changed = fuzz::differences_from(run.targets, before); !changed.empty()) return "Add Constant " + changed;
    Bytes expected(SCENE.begin(), SCENE.begin() + 512);
    for (size_t i = 512; i < SCENE.size(); ++i) expected.push_back(static_cast<uint8_t>(std::min(SCENE[i] + 10, 255)));
    if (auto broken = check_output("OUT.dat", expected.size(), expected, {"OUT.dat", "SCENE.dat"}); !broken.empty()) {
        return broken;
    }
    return {};
}

void convert_files() {
    reliability::write_file("SCENE.hdr", Bytes(SCENE_HEADER.begin(), SCENE_HEADER.end()));
    reliability::write_file("SCENE.dat", SCENE_LINES);
    reliability::write_file("NEW.dat", OLD_OUTPUT);
}

std::string check_converted(Run& run, const fuzz::LoadSnapshot& before) {
    if (auto changed = fuzz::differences_from(run.targets, before); !changed.empty()) return "Convert " + changed;
    // The header text from byte 20 of the separate header, blanks behind it.
    const Bytes expected = test_support::image_file(
        {.lines = 6, .line_length = 12, .text = SCENE_HEADER.substr(20), .text_fill = ' '}, SCENE_LINES);
    return check_output("NEW.dat", expected.size(), expected, {"NEW.dat", "SCENE.dat", "SCENE.hdr"});
}

const std::vector<SweepPath> PATHS{
    {"3x3 filter", [] { filter_files("3x3.dat"); }, "SCENE\n\n",
     [](Run& run) { filters::choose_filter_input(run.pc.machine.dos, filters::ITEM_3X3); }, 18, "3x3.dat",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_filtered("3x3.dat", run, before); }, filter_rules(),
     "\x1b\x1b"},
    {"median filter", [] { filter_files("median.dat"); }, "SCENE\n",
     [](Run& run) { filters::choose_filter_input(run.pc.machine.dos, filters::ITEM_MEDIAN); }, 18, "median.dat",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_filtered("median.dat", run, before); },
     filter_rules(), "\x1b\x1b"},
    {"texture filter", [] { filter_files("texture.dat"); }, "SCENE\n",
     [](Run& run) { filters::choose_filter_input(run.pc.machine.dos, filters::ITEM_TEXTURE); }, 18, "texture.dat",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_filtered("texture.dat", run, before); },
     filter_rules(), "\x1b\x1b"},
    {"radiometric masking", second_files, "\n", run_operation<multi::run_masking>, 19, "",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_store(run, before, second_pixel); }, ENGINE_RULES,
     "\x1b", MemoryKept::IMAGE},
    {"two band ratioing",
     second_files,
     " \n",
     run_operation<multi::run_ratioing>,
     19,
     "",
     [](Run& run, const fuzz::LoadSnapshot&) {
         return run.targets.state.histogram_cache.histogram_key.first_line == -1 ? std::string()
                                                                                 : "the ratio image did not replace it";
     },
     {{FileOperation::OPEN, 1, OPEN_INPUT},  // the plot of the two images
      {FileOperation::SEEK, 1, OPEN_INPUT},
      {FileOperation::READ, 1, OPEN_INPUT},
      {FileOperation::OPEN, 2, OPEN_INPUT},  // the engine
      {FileOperation::SEEK, 2, OPEN_INPUT},
      {FileOperation::READ, 25, OPEN_INPUT}},
     "\x1b",
     MemoryKept::IMAGE},
    {"scattergram", second_files, " \n", run_operation<multi::run_scattergram>, 19, "",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_store(run, before, first_pixel); }, ENGINE_RULES,
     "\x1b", MemoryKept::IMAGE},
    {"image arithmetic", second_files, "\n", run_operation<multi::run_arithmetic>, 19, "",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_store(run, before, arithmetic_pixel); },
     ENGINE_RULES, "\x1b", MemoryKept::IMAGE},
    {"toggle", second_files, "", run_operation<multi::run_toggle>, 19, "",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_store(run, before, second_pixel); }, ENGINE_RULES,
     "\x1b", MemoryKept::IMAGE},
    {"NDVI", second_files, "", run_operation<multi::run_ndvi>, 19, "",
     [](Run& run, const fuzz::LoadSnapshot& before) { return check_store(run, before, ndvi_pixel); }, ENGINE_RULES,
     "\x1b", MemoryKept::IMAGE},
    {"add constant",
     add_constant_files,
     "SCENE\nOUT\ny10\n",
     [](Run& run) { utils::add_constant_command(run.pc.machine.dos); },
     18,
     "OUT.dat",
     check_added,
     // The input check's failure is "Incorrect file format - try again [y/n] ?";
     // the keys meant for the output name then answer it, its y asks again, and
     // the offset's digits name a file that is not there.
     {{FileOperation::OPEN, 1, FILE_NOT_FOUND},
      {FileOperation::READ, 1, FILE_NOT_FOUND},
      {FileOperation::OPEN, 2, OPEN_INPUT},
      {FileOperation::CREATE, 1, OPEN_OUTPUT},
      {FileOperation::READ, 2, OPEN_INPUT},
      {FileOperation::WRITE, 1, WRITE_ERROR},
      // The input check's file and the input once read to its end.
      {FileOperation::CLOSE, 3, WRITE_ERROR},
      {FileOperation::SYNC, 1, WRITE_ERROR},
      {FileOperation::RENAME, 1, WRITE_ERROR}},
     "\x1b\x1b\x1b"},
    {"convert",
     convert_files,
     "SCENE\nNEW\ny",
     [](Run& run) { utils::convert_command(run.pc.machine.dos); },
     18,
     "NEW.dat",
     check_converted,
     {{FileOperation::OPEN, 1, OPEN_INPUT},
      {FileOperation::READ, 1, OPEN_INPUT},
      {FileOperation::OPEN, 2, OPEN_INPUT},
      {FileOperation::SEEK, 1, OPEN_INPUT},
      {FileOperation::READ, 2, OPEN_INPUT},
      {FileOperation::OPEN, 3, OPEN_INPUT},
      {FileOperation::CREATE, 1, OPEN_OUTPUT},
      {FileOperation::READ, 3, OPEN_INPUT},
      {FileOperation::WRITE, 1, WRITE_ERROR},
      // The old header's file (twice) and the old image once read.
      {FileOperation::CLOSE, 4, WRITE_ERROR},
      {FileOperation::SYNC, 1, WRITE_ERROR},
      {FileOperation::RENAME, 1, WRITE_ERROR}},
     "\x1b\x1b\x1b"},
};

TEST(FailureSweep, EveryOperationOfEveryEnginePathFailsInTurn) {
    const int cases = reliability::sweep(PATHS);
    std::cout << "failure sweep of the engines: " << PATHS.size() << " paths, " << cases
              << " (path, operation, k) cases\n";
    RecordProperty("cases", cases);
}

}  // namespace
