// An installed sparn started in a folder with no images works in ~/sparn, but
// every path of its command line, and every snapshot of its script, is the
// user's: from the folder they started it in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reliability/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// An installed tree of the built program: bin/sparn beside share/sparn with
// the help file and one sample, as an install lays them out.
fs::path install_tree(const fs::path& prefix) {
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "sparn" / "samples");
    fs::create_directories(prefix / "share" / "doc" / "sparn" / "examples");
    fs::copy_file(SPARN_BINARY, prefix / "bin" / "sparn");
    fs::copy_file(fs::path(SPARN_BUILD_DATA_DIR) / "sparn13.hlp", prefix / "share" / "sparn" / "sparn13.hlp");
    reliability::write_file(prefix / "share" / "sparn" / "samples" / "SAMPLE.DAT",
                            reliability::embedded_image(4, 8, 's'));
    return prefix / "bin" / "sparn";
}

struct Finished {
    int exit_status = -1;
    std::string console;
};

Finished run_in(const fs::path& folder, const fs::path& home, std::vector<std::string> words) {
    const std::string console_path = (folder.parent_path() / "console.txt").string();
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    const std::string home_setting = "HOME=" + home.string();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(120);
        const int console = ::open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(console, 1);
        ::dup2(console, 2);
        char* environment[] = {const_cast<char*>(home_setting.c_str()), nullptr};
        ::execve(args[0], args.data(), environment);
        ::_exit(123);
    }
    Finished run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    std::ifstream in(console_path);
    run.console.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(StartFolder, EveryPathIsTakenFromTheFolderTheUserStartedIn) {
    reliability::ScratchFolder scratch;
    const fs::path sparn = install_tree(scratch.path() / "prefix");
    const fs::path home = scratch.path() / "home";
    const fs::path lab = scratch.path() / "lab";
    const fs::path started = lab / "empty";
    fs::create_directories(home);
    fs::create_directories(started);
    std::ofstream(lab / "keys.txt") << "<Space> {snap:shot} <Down> {snap:shots/second}\n";
    fs::create_directory(started / "shots");

    const Finished run = run_in(
        started, home,
        {sparn.string(), "--headless", "--keys", "../keys.txt", "--dump", "../final.txt", "--png", "../final.png"});
    ASSERT_EQ(run.exit_status, 3) << run.console;
    // It works in ~/sparn, among copies of the samples...
    EXPECT_NE(run.console.find("working in " + (home / "sparn").string()), std::string::npos) << run.console;
    EXPECT_TRUE(fs::exists(home / "sparn" / "SAMPLE.DAT"));
    // ... but writes where the user said, from where they started.
    for (const fs::path& made : {lab / "final.txt", lab / "final.png", started / "shot.txt", started / "shot.png",
                                 started / "shots" / "second.txt", started / "shots" / "second.png"}) {
        EXPECT_TRUE(fs::exists(made)) << made << " was not written";
    }
    for (const char* name : {"final.txt", "final.png", "shot.txt", "shot.png"}) {
        EXPECT_FALSE(fs::exists(home / name)) << name;
        EXPECT_FALSE(fs::exists(home / "sparn" / name)) << name;
    }
}

// A key script from a lab folder names no file outside the folder of the run:
// a file script is refused before anything runs, one on standard input at the
// line that names it; the user's notes beside the folder stay as they were.
TEST(StartFolder, HostileSnapshotNamesAreRefusedWithTheirLine) {
    reliability::ScratchFolder scratch;
    const fs::path outside = scratch.path() / "outside";
    const fs::path lab = scratch.path() / "lab";
    fs::create_directories(outside);
    fs::create_directories(lab / "sub");
    reliability::write_file(outside / "notes.txt", reliability::Bytes{'m', 'i', 'n', 'e'});
    const std::vector<std::string> names{"../outside/notes", (outside / "notes").string(), "sub/../../outside/notes",
                                         "./notes", "sub//notes"};
    for (const std::string& name : names) {
        for (const bool on_standard_input : {false, true}) {
            SCOPED_TRACE(name + (on_standard_input ? ", on standard input" : ", in a file"));
            std::ofstream(lab / "hostile.keys") << "<Space> {snap:first}\n<Down> {snap:" << name << "}\n";
            const std::string script = on_standard_input ? "- <hostile.keys" : "hostile.keys";
            const std::string command = "cd '" + lab.string() + "' && '" + SPARN_BINARY + "' --headless --data '" +
                                        SPARN_BUILD_DATA_DIR + "' --keys " + script + " >console.txt 2>&1";
            const int status = std::system(command.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
            std::ifstream in(lab / "console.txt");
            const std::string console((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(console.find(", line 2: {snap:" + name + "}: a snapshot is named by a plain name"),
                      std::string::npos)
                << console;
            EXPECT_EQ(reliability::read_file(outside / "notes.txt"), (reliability::Bytes{'m', 'i', 'n', 'e'}));
            EXPECT_FALSE(fs::exists(outside / "notes.png"));
            // A script file is read through before it runs: not even its first snapshot is taken.
            if (!on_standard_input) {
                EXPECT_FALSE(fs::exists(lab / "first.txt"));
            }
            fs::remove(lab / "first.txt");
            fs::remove(lab / "first.png");
        }
    }
}

}  // namespace
