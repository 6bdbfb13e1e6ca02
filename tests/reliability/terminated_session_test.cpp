// A session terminated in the middle of a filter leaves no temporary file, nor
// the private folder it was written in, and keeps the old output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "reliability/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using reliability::Bytes;

// The first ~sparn~ name in folder: a temporary file, or the private folder one lies in.
std::optional<fs::path> temporary_name_in(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("~sparn~")) return entry.path();
    }
    return std::nullopt;
}

// The temporary file being written: inside the private folder beside the target.
std::optional<fs::path> temporary_file_in(const fs::path& folder) {
    const std::optional<fs::path> name = temporary_name_in(folder);
    std::error_code error;
    if (!name || !fs::is_directory(fs::symlink_status(*name, error))) return std::nullopt;
    for (const auto& entry : fs::directory_iterator(*name, error)) return entry.path();
    return std::nullopt;
}

TEST(TerminatedSession, EachStopSignalInTheMiddleOfAFilterRemovesItsTemporaryFile) {
    reliability::ScratchFolder folder;
    // The longest image the filters take: it runs long enough to be stopped.
    constexpr int LINES = 32'000;
    constexpr int PIXELS = 1'024;
    Bytes big(512, 'b');
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB, LINES & 0xFF, LINES >> 8, PIXELS & 0xFF, PIXELS >> 8, 0};
    std::copy(std::begin(start), std::end(start), big.begin());
    big.resize(512 + size_t{LINES} * PIXELS, 77);
    reliability::write_file("BIG.DAT", big);
    // The title, the Filters menu, "Median Filter." on BIG; the script ends while it runs.
    std::ofstream("keys.txt") << "<Space> <Down> <Down> <Down> <Down> <Right> <Enter> <Down> <Down> <Down> <Down> "
                                 "<Enter> big <Enter>";

    for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal_number);
        const Bytes old_output{'o', 'l', 'd'};
        reliability::write_file("median.dat", old_output);
        std::vector<std::string> words{SPARN_BINARY, "--headless", "--keys",
                                       "keys.txt",   "--data",     SPARN_BUILD_DATA_DIR};
        std::vector<char*> args;
        for (std::string& word : words) args.push_back(word.data());
        args.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execv(args[0], args.data());
            ::_exit(123);
        }
        ASSERT_GT(child, 0);
        // Until the temporary file holds some of the output.
        std::optional<fs::path> temporary;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < give_up) {
            temporary = temporary_file_in(folder.path());
            std::error_code error;
            if (temporary && fs::file_size(*temporary, error) > 512 && !error) break;
            temporary.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(temporary) << "the filter never began its output";
        ::kill(child, signal_number);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
        // Neither the file nor its folder stays.
        EXPECT_FALSE(temporary_name_in(folder.path()));
        EXPECT_EQ(reliability::read_file("median.dat"), old_output);
    }
}

}  // namespace
