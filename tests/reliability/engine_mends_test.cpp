// The faults the engines' sweep and fuzz targets found, mended: a second file
// that fails half way through a two-image engine, a read error inside the file
// tools' engines, Convert's header text that could not be read, an output on a
// drive no directory is mapped to, and a filter input with negative counts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filters/filter_dialogs.h"
#include "load_invariants.h"
#include "multi/line_engines.h"
#include "reliability/scratch_folder.h"
#include "reliability/sweep.h"
#include "support/test_machine.h"
#include "utils/add_constant_command.h"
#include "utils/convert_command.h"
#include "utils/file_engines.h"

namespace {

using reliability::Bytes;

using test_support::RETURNED;

// The text of a screen row from column 17 on, where the messages checked here begin.
std::string cells(const test_support::TestPc& pc, int row, size_t length) {
    return pc.row_text(row, 0).substr(17, length);
}

// One engine with its own parameters bound by a lambda, so that the loop can run all four in the
// same way.
struct EngineCase {
    const char* name;
    std::function<formats::FileResult(pc::Dos&, multi::EngineLines&)> run;
};

TEST(TwoImageEngines, ASecondFileThatFailsHalfWayLeavesTheImageAsItWas) {
    const EngineCase cases[] = {
        {"masking", [](pc::Dos& dos, multi::EngineLines& l) { return multi::mask_engine(dos, l, 0, 255); }},
        {"ratioing",
         [](pc::Dos& dos, multi::EngineLines& l) { return multi::ratio_engine(dos, l, multi::RatioScaling{}); }},
        {"NDVI", [](pc::Dos& dos, multi::EngineLines& l) { return multi::ndvi_engine(dos, l); }},
        {"arithmetic",
         [](pc::Dos& dos, multi::EngineLines& l) { return multi::arithmetic_engine(dos, l, multi::Coefficients{}); }},
    };
    for (const EngineCase& c : cases) {
        // A line can fail in two ways, in its read or in the seek that leads to it; both must end
        // as a read failure.
        for (pc::FileOperation operation : {pc::FileOperation::READ, pc::FileOperation::SEEK}) {
            SCOPED_TRACE(std::string(c.name) + (operation == pc::FileOperation::READ ? ", read" : ", seek"));
            reliability::ScratchFolder folder;
            test_support::TestPc pc;
            // The image in memory is 24 x 40; B has the same size. The tenth line fails.
            reliability::write_file("B.DAT", reliability::embedded_image(24, 40, 'b'));
            auto targets = std::make_unique<fuzz::LoadTargets>();
            // Fills the image and its state with recognisable values before the snapshot, so that
            // a line the engine stored too early shows as a difference.
            fuzz::fill_distinct_state(*targets);
            auto before = std::make_unique<fuzz::LoadSnapshot>();
            fuzz::take_snapshot(*targets, *before);
            // With every other line taken, a seek passes over the line between two reads.
            const bool seeking = operation == pc::FileOperation::SEEK;
            const image::LoadSelection selection{
                1, static_cast<int16_t>(seeking ? 47 : 24), static_cast<int16_t>(seeking ? 2 : 1), 1, 40, 1};
            const multi::SecondFile second{"B.DAT", true, 40, 1};
            auto first = std::make_unique<image::LineBuffer>();
            auto other = std::make_unique<image::LineBuffer>();
            multi::EngineLines lines{.store = targets->store,
                                     .second_file = second,
                                     .selection = selection,
                                     .dimensions = targets->state.image.dimensions,
                                     .first = *first,
                                     .second = *other};
            // The engines read once per line, so the tenth read fails with nine lines already
            // behind it. For seeks the count is 5, since the first one only passes the header.
            pc.machine.dos.inject_failure(operation, operation == pc::FileOperation::READ ? 10 : 5);
            formats::FileResult result;
            // The outcome is worth checking only if the engine came back by itself, without
            // waiting for a key.
            ASSERT_EQ(test_support::run_until_end([&] { result = c.run(pc.machine.dos, lines); }), RETURNED);
            // Shows that the engine got as far as the counted operation, so the failure below is
            // the injected one.
            EXPECT_TRUE(pc.machine.dos.injected_failure_hit());
            EXPECT_EQ(result.outcome, formats::FileOutcome::READ_FAILED) << "the failure is told";
            // An empty string means no difference from the snapshot.
            EXPECT_EQ(reliability::image_differences(*targets, *before), "");
        }
    }
}

// Plain function pointers, so the lambdas in the table cannot capture anything; the files they
// share go by fixed names.
struct ToolCase {
    const char* name;
    void (*make_files)();
    formats::FileResult (*run)(pc::Dos& dos);
};

TEST(FileToolEngines, AReadErrorKeepsTheOldOutputAndIsTold) {
    const ToolCase cases[] = {
        {"add constant", [] { reliability::write_file("IN.dat", reliability::embedded_image(6, 12, 'i')); },
         [](pc::Dos& dos) { return utils::add_constant_engine(dos, "IN.dat", "OUT.dat", 5); }},
        {"convert", [] { reliability::write_file("IN.dat", Bytes(72, 9)); },
         [](pc::Dos& dos) {
             image::HeaderText text{};
             return utils::convert_engine(dos, "IN.dat", "OUT.dat", text, 6, 12, 0);
         }},
    };
    // Far shorter than a real result and with other contents, so even a partly written output
    // cannot pass for it.
    const Bytes old_output{'k', 'e', 'p', 't'};
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        reliability::ScratchFolder folder;
        test_support::TestPc pc;
        c.make_files();
        reliability::write_file("OUT.dat", old_output);
        // Add Constant's first read is the header; both fail inside the lines.
        pc.machine.dos.inject_failure(pc::FileOperation::READ, 3);
        EXPECT_EQ(c.run(pc.machine.dos).outcome, formats::FileOutcome::READ_FAILED);
        EXPECT_EQ(reliability::read_file("OUT.dat"), old_output);
        // Also shows that no temporary file stays behind after the failure.
        EXPECT_EQ(reliability::folder_names(), (std::vector<std::string>{"IN.dat", "OUT.dat"}));
    }
}

TEST(FileTools, AnOutputOnAnUnmappedDriveIsTheOpenErrorNotAFullDisk) {
    struct Case {
        const char* name;
        void (*make_files)();
        // The answers to the tool's prompts, with \n standing for the Enter key.
        const char* keys;
        void (*tool)(pc::Dos&);
    };
    const Case cases[] = {
        {"add constant", [] { reliability::write_file("IN.dat", reliability::embedded_image(6, 12, 'i')); },
         "IN\nq:OUT\n", utils::add_constant_command},
        {"convert",
         [] {
             // Fields five characters wide: 6 lines of 12 pixels, which is the 72 bytes of IN.dat.
             const std::string_view header = "    0    6   12    0\r\n";
             reliability::write_file("IN.hdr", Bytes(header.begin(), header.end()));
             reliability::write_file("IN.dat", Bytes(72, 9));
         },
         "IN\nq:OUT\n", utils::convert_command},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reliability::ScratchFolder folder;
        test_support::TestPc pc;
        c.make_files();
        // Taken once the input files exist, so the comparison at the end finds any file the tool
        // adds or removes.
        const std::vector<std::string> names = reliability::folder_names();
        for (const char* k = c.keys; *k != '\0'; ++k) {
            if (*k == '\n') {
                pc.press("Enter");
            } else {
                pc.type(std::string_view(k, 1));
            }
        }
        pc.type("x");  // the key after the message
        // The tool must come back after that one key; a further prompt would leave it waiting and
        // fail here.
        ASSERT_EQ(test_support::run_until_end([&] { c.tool(pc.machine.dos); }), RETURNED);
        EXPECT_EQ(cells(pc, 18, 22), "open output file error");
        EXPECT_EQ(reliability::folder_names(), names);
    }
}

TEST(FilterInput, NegativeCountsGetTheBellAndTheNamePromptAgain) {
    reliability::ScratchFolder folder;
    test_support::TestPc pc;
    Bytes file = reliability::embedded_image(2, 4, 'n');
    // The line count is a little-endian 16-bit number at bytes 4 and 5. Its low byte stays 2, so
    // the high byte makes it 0xFF02, which is -254 when signed.
    file[5] = 0xFF;  // -254 lines: the space check sees 4 x -254 bytes
    reliability::write_file("NEG.dat", file);
    // The name the median filter writes to; its old contents must survive the refused input.
    reliability::write_file("median.dat", Bytes{'o', 'l', 'd'});
    pc.type("NEG");
    pc.press("Enter");
    // Answers the name prompt that comes back after the bell. Without it the dialog would wait for
    // a key and not return.
    pc.press("Esc");
    ASSERT_EQ(test_support::run_until_end([&] { filters::choose_filter_input(pc.machine.dos, filters::ITEM_MEDIAN); }),
              RETURNED);
    // Exactly one bell: the input is refused once and Esc adds none.
    EXPECT_EQ(pc.machine.bells(), 1u);
    EXPECT_EQ(reliability::read_file("median.dat"), (Bytes{'o', 'l', 'd'}));
}

// The filters write their fixed outputs in the current directory, which always
// has a disk; a drive letter can only stand in the input's name.
TEST(FilterInput, AnInputOnAnUnmappedDriveIsAFileNotFound) {
    reliability::ScratchFolder folder;
    test_support::TestPc pc;
    // The file is there in the current directory, so only the drive letter can make the search
    // fail.
    reliability::write_file("SCENE.dat", reliability::embedded_image(2, 4, 's'));
    pc.type("q:SCENE");
    pc.press("Enter");
    // The question waits for its answer.
    EXPECT_NE(test_support::run_until_end([&] { filters::choose_filter_input(pc.machine.dos, filters::ITEM_TEXTURE); }),
              RETURNED);
    EXPECT_EQ(cells(pc, 19, 34), "File not found - try again [y/n] ?");
    // The filter must not have created its output before the input was found.
    EXPECT_EQ(reliability::folder_names(), std::vector<std::string>{"SCENE.dat"});
}

}  // namespace
