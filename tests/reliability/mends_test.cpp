// The faults mended for reliability: a file-size limit in the middle of a save,
// the disk syncs of a save, names the DOS refuses, drives no directory is
// mapped to, and headless runs whose dump could not be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "image/image_writer.h"
#include "image/load_dialog.h"
#include "image/save_dialog.h"
#include "load_invariants.h"
#include "reliability/launcher.h"
#include "reliability/scratch_folder.h"
#include "support/test_machine.h"

namespace {

using reliability::Bytes;

using test_support::RETURNED;

// Messages are read from column 17 on. The length is that of the expected text, 22 for the open
// error and 34 for the file not found question, so what follows on the row doesn't matter.
std::string cells(const test_support::TestPc& pc, int row, size_t length) {
    return pc.row_text(row, 0).substr(17, length);
}

// Takes the bytes as they are, line ends included.
std::string read_text(const std::string& name) {
    const Bytes bytes = reliability::read_file(name);
    return std::string(bytes.begin(), bytes.end());
}

// The mark may stand anywhere in the name, so this doesn't depend on how the rest of a temporary
// name is formed.
bool has_temporary_file() {
    for (const std::string& name : reliability::folder_names()) {
        if (name.find("~sparn~") != std::string::npos) return true;
    }
    return false;
}

TEST(FileSizeLimit, ASaveThatOutgrowsItIsAWriteErrorThatKeepsTheOldFile) {
    reliability::ScratchFolder folder;
    reliability::write_file("BIG.DAT", reliability::embedded_image(100, 200, 'b'));  // 20,512 bytes
    const Bytes old_file = reliability::embedded_image(2, 4, 'o');
    reliability::write_file("OLD.DAT", old_file);
    reliability::LaunchResult result;
    // Load BIG through the form, then "Save image." over OLD; the script ends at the message.
    reliability::launch_headless(folder.path(), "<Space> <Enter> BIG <Enter> <Enter> <Right> <Enter> OLD <Enter> y",
                                 {"--dump", "dump.txt"}, 8192, result);
    EXPECT_EQ(result.exit_status, 3) << result.console;
    EXPECT_NE(read_text("dump.txt").find("Write error - file not saved !"), std::string::npos);
    EXPECT_EQ(reliability::read_file("OLD.DAT"), old_file);
    EXPECT_FALSE(has_temporary_file());
}

class SavingDialog : public ::testing::Test {
protected:
    int save(image::SaveKind kind) {
        return test_support::run_until_end([&] {
            image::SharedState& s = targets->state;
            image::SaveItems items{.store = targets->store, .image = s.image, .display = s.display};
            image::save_file(pc.machine.dos, kind, items, ui::FRAME_POPUP);
        });
    }
    void SetUp() override { fuzz::fill_distinct_state(*targets); }

    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // machine and outlasts it.
    reliability::ScratchFolder folder;
    test_support::TestPc pc;
    std::unique_ptr<fuzz::LoadTargets> targets = std::make_unique<fuzz::LoadTargets>();
};

TEST_F(SavingDialog, ASaveSyncsTheNewFileOnceAndTheFilterOutputsMaySkipIt) {
    pc.type("KEPT");
    pc.press("Enter");
    ASSERT_EQ(save(image::SAVE_LUT), RETURNED);
    EXPECT_EQ(pc.machine.dos.operation_calls(pc::FileOperation::SYNC), 1);
    EXPECT_EQ(reliability::read_file("KEPT.str").size(), 256u);

    pc.machine.dos.clear_injected_failure();
    image::ReplacingFile replacing;
    replacing.durable = false;
    ASSERT_TRUE(image::begin_replacing(pc.machine.dos, "3x3.dat", replacing).done());
    const uint8_t bytes[] = {1, 2, 3};
    image::write_bytes(replacing, bytes);
    EXPECT_TRUE(image::finish_replacing(replacing).done());
    EXPECT_EQ(pc.machine.dos.operation_calls(pc::FileOperation::SYNC), 0);
    EXPECT_EQ(reliability::read_file("3x3.dat"), (Bytes{1, 2, 3}));
}

// The typed name and the host name can differ in extension: COM4.txt is typed, but the file laid
// out for it is COM4.DAT.
struct RefusedName {
    const char* typed;
    const char* host_file;  // a file of that name on the host, which must stay untouched
};

// Characters DOS names may not hold, and its devices with and without an extension.
const RefusedName REFUSED_NAMES[] = {
    {"a*b", "a*b.DAT"},   {":x", ":x.DAT"},         {"a?c", "a?c.DAT"},   {"x|y", "x|y.DAT"},
    {"nul", "nul.DAT"},   {"CON", "CON.DAT"},       {"aux", "aux.DAT"},   {"prn", "prn.DAT"},
    {"com1", "com1.DAT"}, {"COM4.txt", "COM4.DAT"}, {"lpt1", "lpt1.DAT"}, {"lpt3", "lpt3.DAT"},
};

TEST_F(SavingDialog, NamesTheDosRefusesGetTheOpenErrorAndMakeNoFile) {
    for (const RefusedName& name : REFUSED_NAMES) {
        SCOPED_TRACE(name.typed);
        pc.type(name.typed);
        pc.press("Enter");
        // Answers the question that follows the error, so that the dialog returns instead of
        // asking for another name.
        pc.type("n");
        ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
        EXPECT_EQ(cells(pc, 6, 22), "open output file error");
        // Neither the file nor a temporary one may appear. The folder is shared by all the names,
        // so a file left by one would also fail those after it.
        EXPECT_TRUE(reliability::folder_names().empty());
    }
}

TEST_F(SavingDialog, ADriveNoDirectoryIsMappedToGetsTheOpenErrorNotAFullDisk) {
    for (image::SaveKind kind : {image::SAVE_IMAGE, image::SAVE_LUT, image::SAVE_PALETTE}) {
        SCOPED_TRACE(static_cast<int>(kind));
        pc.type("q:scene");
        pc.press("Enter");
        pc.type("n");
        ASSERT_EQ(save(kind), RETURNED);
        const int row = kind == image::SAVE_IMAGE ? 6 : kind == image::SAVE_LUT ? 8 : 10;
        EXPECT_EQ(cells(pc, row, 22), "open output file error");
    }
    // A mapped letter saves into its directory.
    std::filesystem::create_directory("floppy");
    pc.machine.dos.map_drive('Q', (folder.path() / "floppy").string());
    pc.type("q:scene");
    pc.press("Enter");
    ASSERT_EQ(save(image::SAVE_LUT), RETURNED);
    EXPECT_EQ(reliability::read_file("floppy/scene.str").size(), 256u);
}

TEST(LoadingDialog, RefusedNamesAndUnmappedDrivesAreFilesNotFound) {
    reliability::ScratchFolder folder;
    const Bytes image = reliability::embedded_image(4, 8, 'h');
    for (const RefusedName& name : REFUSED_NAMES) reliability::write_file(name.host_file, image);
    std::vector<const char*> typed;
    for (const RefusedName& name : REFUSED_NAMES) typed.push_back(name.typed);
    typed.push_back("q:scene");
    for (const char* name : typed) {
        SCOPED_TRACE(name);
        test_support::TestPc pc;
        auto targets = std::make_unique<fuzz::LoadTargets>();
        fuzz::fill_distinct_state(*targets);
        auto before = std::make_unique<fuzz::LoadSnapshot>();
        fuzz::take_snapshot(*targets, *before);
        pc.type(name);
        pc.press("Enter");
        pc.type("n");
        int answer = 0;
        int status = -1;
        const image::LoadRequest request{.kind = image::LoadKind::IMAGE,
                                         .prompt = "Enter filename:",
                                         .input_column = 33,
                                         .loading_title = {},
                                         .whole_image = false};
        ASSERT_EQ(test_support::run_until_end([&] {
                      image::LoadItems items = targets->items();
                      image::load_file(pc.machine.dos, request, items, answer, status);
                  }),
                  RETURNED);
        EXPECT_EQ(cells(pc, 6, 34), "File not found - try again [y/n] ?");
        EXPECT_EQ(status, image::LOAD_FINISHED);
        EXPECT_EQ(fuzz::differences_from(*targets, *before), "");
    }
}

// Host paths typed as names, which would go round the drive letters; each names a
// real host file. (A typed image name ends at its first ".", so ".." cannot reach
// these dialogs; the DOS refuses it everywhere else.)
class NamesOutsideTheDrives : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/sXXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        host_folder = pattern;
        names = {host_folder.string() + "/ABS", "/" + host_folder.string() + "//ABS",
                 "C:" + host_folder.string() + "/ABS"};
    }
    void TearDown() override { std::filesystem::remove_all(host_folder); }
    void plant_outside_files(const Bytes& bytes) { reliability::write_file(host_folder / "ABS.DAT", bytes); }
    void expect_outside_files(const Bytes& bytes) {
        EXPECT_EQ(reliability::read_file(host_folder / "ABS.DAT"), bytes);
        EXPECT_TRUE(reliability::folder_names().empty());
    }

    reliability::ScratchFolder folder;
    std::filesystem::path host_folder;
    std::vector<std::string> names;
};

TEST_F(NamesOutsideTheDrives, SavingGetsTheOpenErrorAndWritesNothing) {
    const Bytes old_file = reliability::embedded_image(2, 3, 'o');
    plant_outside_files(old_file);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        test_support::TestPc pc;
        auto targets = std::make_unique<fuzz::LoadTargets>();
        fuzz::fill_distinct_state(*targets);
        pc.type(name);
        pc.press("Enter");
        pc.type("y");
        pc.type("n");
        ASSERT_EQ(test_support::run_until_end([&] {
                      image::SharedState& s = targets->state;
                      image::SaveItems items{.store = targets->store, .image = s.image, .display = s.display};
                      image::save_file(pc.machine.dos, image::SAVE_IMAGE, items, ui::FRAME_POPUP);
                  }),
                  RETURNED);
        EXPECT_EQ(cells(pc, 6, 22), "open output file error");
        expect_outside_files(old_file);
    }
}

TEST_F(NamesOutsideTheDrives, LoadingFindsNoFile) {
    const Bytes image = reliability::embedded_image(4, 8, 'h');
    plant_outside_files(image);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        test_support::TestPc pc;
        auto targets = std::make_unique<fuzz::LoadTargets>();
        fuzz::fill_distinct_state(*targets);
        auto before = std::make_unique<fuzz::LoadSnapshot>();
        fuzz::take_snapshot(*targets, *before);
        pc.type(name);
        pc.press("Enter");
        pc.type("n");
        int answer = 0;
        int status = -1;
        const image::LoadRequest request{.kind = image::LoadKind::IMAGE,
                                         .prompt = "Enter filename:",
                                         .input_column = 33,
                                         .loading_title = {},
                                         .whole_image = false};
        ASSERT_EQ(test_support::run_until_end([&] {
                      image::LoadItems items = targets->items();
                      image::load_file(pc.machine.dos, request, items, answer, status);
                  }),
                  RETURNED);
        EXPECT_EQ(cells(pc, 6, 34), "File not found - try again [y/n] ?");
        EXPECT_EQ(fuzz::differences_from(*targets, *before), "");
    }
}

struct DumpCase {
    const char* what;
    const char* script;
    std::vector<std::string> options;
    int exit_status;
};

TEST(HeadlessRun, ADumpOrPictureThatCannotBeWrittenEndsTheRunWithStatus2) {
    const DumpCase cases[] = {
        {"dump written", "<Space>", {"--dump", "dump.txt"}, 3},
        {"--dump into a missing folder", "<Space>", {"--dump", "missing/dump.txt"}, 2},
        {"--png into a missing folder", "<Space>", {"--png", "missing/screen.png"}, 2},
        {"{snap} into a missing folder", "{snap:missing/shot} <Space>", {}, 2},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.what);
        reliability::ScratchFolder folder;
        reliability::LaunchResult result;
        reliability::launch_headless(folder.path(), c.script, c.options, std::nullopt, result);
        EXPECT_EQ(result.exit_status, c.exit_status) << result.console;
    }
}

}  // namespace
