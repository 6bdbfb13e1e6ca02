// The command-line tools under signals and limits: an interrupt in the middle
// of a run removes the temporary file and ends with 128 + the signal, a
// file-size limit is a write error with its message, a header that claims far
// more than its file holds is refused before the memory is taken, a replaced
// output keeps its permission bits, and no exception leaves a tool as an abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "convert_support.h"
#include "hosttools/files/interrupt_cleanup.h"

namespace hosttools_test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

struct Limits {
    std::optional<rlim_t> file_size;
    std::optional<rlim_t> address_space;
};

// Starts program with args in directory, its output into output.txt there.
pid_t start(const std::string& program, const std::vector<std::string>& args, const fs::path& directory,
            const Limits& limits) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string output = (directory / "output.txt").string();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(directory.c_str()) != 0) ::_exit(120);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) ::_exit(121);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (limits.file_size) {
            const rlimit limit{*limits.file_size, *limits.file_size};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
        }
        if (limits.address_space) {
            const rlimit limit{*limits.address_space, *limits.address_space};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(122);
        }
        ::execv(argv[0], argv.data());
        ::_exit(123);
    }
    return child;
}

// The exit status, or 1000 + the signal that killed it.
int wait_for(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

RunOutcome run_limited(const std::string& program, const std::vector<std::string>& args, const fs::path& directory,
                       const Limits& limits) {
    RunOutcome outcome;
    outcome.status = wait_for(start(program, args, directory, limits));
    outcome.output = read_file(directory / "output.txt");
    fs::remove(directory / "output.txt");
    return outcome;
}

std::optional<fs::path> temporary_file_in(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("~sparn~")) return entry.path();
    }
    return std::nullopt;
}

std::vector<uint8_t> header_of(int lines, int pixels) {
    return dat_bytes(lines, pixels, "endless", {});
}

TEST(ToolSignals, EachSignalInTheMiddleOfARunRemovesTheTemporaryFileAndEndsWith128PlusIt) {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        ScratchDirectory dir;
        write_file(dir / "out.dat", {'o', 'l', 'd'});
        // The input comes through a pipe that is kept open, so the run is in its
        // middle for as long as the test wants.
        ASSERT_EQ(::mkfifo((dir / "in.dat").c_str(), 0600), 0);
        const pid_t child = start(SPARN_FILTER, {"median", "in.dat", "out.dat"}, dir.path(), {});
        const int feed = ::open((dir / "in.dat").c_str(), O_WRONLY);
        ASSERT_GE(feed, 0);
        constexpr int LINES = 32'000;
        constexpr int PIXELS = 1'000;
        const std::vector<uint8_t> header = header_of(LINES, PIXELS);
        ASSERT_EQ(::write(feed, header.data(), header.size()), static_cast<ssize_t>(header.size()));
        const std::vector<uint8_t> line(PIXELS, 9);
        // Lines until the temporary file holds some of them.
        std::optional<fs::path> temporary;
        for (int fed = 0; fed < 4'000; ++fed) {
            ASSERT_EQ(::write(feed, line.data(), line.size()), static_cast<ssize_t>(line.size()));
            temporary = temporary_file_in(dir.path());
            std::error_code error;
            if (temporary && fs::file_size(*temporary, error) > 0 && !error) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(temporary) << "the run never began its output";
        ::kill(child, signal_number);
        EXPECT_EQ(wait_for(child), 128 + signal_number);
        ::close(feed);
        EXPECT_FALSE(temporary_file_in(dir.path()));
        EXPECT_EQ(read_file(dir / "out.dat"), "old");
    }
}

TEST(ToolLimits, AFileSizeLimitIsAWriteErrorWithItsMessage) {
    ScratchDirectory dir;
    const std::vector<uint8_t> values(200 * 100, 50);
    write_file(dir / "in.dat", dat_bytes(100, 200, "big", values));  // 20,512 bytes
    write_file(dir / "out.dat", {'o', 'l', 'd'});
    const RunOutcome run = run_limited(SPARN_FILTER, {"median", "in.dat", "out.dat"}, dir.path(),
                                       {.file_size = 8192, .address_space = std::nullopt});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "sparn-filter: out.dat: cannot write it (file too large)\n");
    EXPECT_EQ(read_file(dir / "out.dat"), "old");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.dat", "out.dat"}));
}

TEST(ToolLimits, AHugeClaimedSizeIsRefusedBeforeItsMemoryIsTaken) {
    ScratchDirectory dir;
    // 512 bytes of header that claim 32,767 lines of 32,767 pixels, and a few lines more.
    std::vector<uint8_t> claim = header_of(32'767, 32'767);
    claim.resize(claim.size() + 100, 1);
    write_file(dir / "huge.dat", claim);
    // Far less than the claimed gigabyte; an address-sanitized program needs its
    // shadow memory and runs without the limit, which the refusal does not need.
    Limits limits;
    if (!UNDER_ADDRESS_SANITIZER) limits.address_space = rlim_t{256} << 20;
    const std::string refusal = "huge.dat: is shorter than its header says (32767 lines of 32767 bytes)\n";
    const RunOutcome calc = run_limited(SPARN_CALC, {"ndvi", "huge.dat", "huge.dat", "out.dat"}, dir.path(), limits);
    EXPECT_EQ(calc.status, 1);
    EXPECT_EQ(calc.output, "sparn-calc: " + refusal);
    const RunOutcome exported = run_limited(SPARN_CONVERT, {"export", "huge.dat", "out.tif"}, dir.path(), limits);
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.output, "sparn-convert: " + refusal);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"huge.dat"}));
}

TEST(ToolReplacement, AReplacedOutputKeepsItsPermissionBits) {
    ScratchDirectory dir;
    write_file(dir / "in.dat", dat_bytes(3, 3, "in", std::vector<uint8_t>(9, 4)));
    for (mode_t mode : {mode_t{0640}, mode_t{0600}, mode_t{0754}}) {
        SCOPED_TRACE(mode);
        write_file(dir / "out.dat", {'o', 'l', 'd'});
        ASSERT_EQ(::chmod((dir / "out.dat").c_str(), mode), 0);
        ASSERT_EQ(run_limited(SPARN_FILTER, {"median", "in.dat", "out.dat"}, dir.path(), {}).status, 0);
        struct stat info {};
        ASSERT_EQ(::stat((dir / "out.dat").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(read_file(dir / "out.dat").size(), 512u + 9u);
    }
}

int throws_out_of_memory(int, char**) {
    throw std::bad_alloc();
}

int throws_a_fault(int, char**) {
    throw std::runtime_error("the table has no row 7");
}

int returns_four(int, char**) {
    return 4;
}

TEST(ToolReplacement, AnExceptionLeavingAToolIsOneLineAndStatus1) {
    struct Case {
        int (*body)(int, char**);
        int status;
        std::string line;
    };
    const Case cases[] = {
        {throws_out_of_memory, 1, "sparn-test: out of memory\n"},
        {throws_a_fault, 1, "sparn-test: the table has no row 7\n"},
        {returns_four, 4, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(hosttools::run_tool("sparn-test", c.body, 0, nullptr), c.status);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

}  // namespace
}  // namespace hosttools_test
