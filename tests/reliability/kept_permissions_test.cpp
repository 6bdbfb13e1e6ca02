// A save or a filter's output that replaces a file keeps that file's permission
// bits: a private file stays private, a read-only one read-only. A new file
// takes the user's umask. The program runs as a user other than root, whom
// permission bits would not stop: as the test's own user, or, for a test run
// by root, as the user nobody.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "reliability/launcher.h"
#include "reliability/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using reliability::Bytes;

constexpr uid_t NOBODY = 65534;

// Loads SCENE whole and saves it as OUT; the y answers the question whether to replace it.
constexpr const char* SAVE_OVER_OUT = "<Space> <Enter> SCENE <Enter> <Enter> <Right> <Enter> OUT <Enter> y";
constexpr const char* SAVE_AS_NEW = "<Space> <Enter> SCENE <Enter> <Enter> <Right> <Enter> NEW <Enter>";
// The Filters menu's median filter of SCENE into median.dat.
constexpr const char* MEDIAN =
    "<Space> <Down> <Down> <Down> <Down> <Right> <Enter> <Down> <Down> <Down> <Down> <Enter> scene <Enter>";

struct PermissionCase {
    const char* what;
    const char* keys;
    const char* output;
    std::optional<mode_t> old_mode;  // the file replaced, if any
    mode_t umask;
    mode_t expected;
};

const std::vector<PermissionCase> CASES{
    {"a save over a private image", SAVE_OVER_OUT, "OUT.DAT", 0600, 022, 0600},
    {"a save over a read-only image", SAVE_OVER_OUT, "OUT.DAT", 0444, 022, 0444},
    {"a save over a group-readable image", SAVE_OVER_OUT, "OUT.DAT", 0640, 077, 0640},
    {"a save over an executable image", SAVE_OVER_OUT, "OUT.DAT", 0750, 022, 0750},
    {"a save as a new image, umask 022", SAVE_AS_NEW, "NEW.DAT", std::nullopt, 022, 0644},
    {"a save as a new image, umask 077", SAVE_AS_NEW, "NEW.DAT", std::nullopt, 077, 0600},
    {"the median filter over a private median.dat", MEDIAN, "median.dat", 0600, 022, 0600},
    {"the median filter making median.dat, umask 027", MEDIAN, "median.dat", std::nullopt, 027, 0640},
};

Bytes scene() {
    Bytes bytes(512, 's');
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB, 12, 0, 16, 0, 0};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    for (int i = 0; i < 12 * 16; ++i) bytes.push_back(static_cast<uint8_t>(i * 5));
    return bytes;
}

// Whether another user can reach path: every folder above it searchable by others.
bool reachable_by_others(const fs::path& path) {
    for (fs::path at = path.parent_path(); !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
        if (at == at.root_path()) break;
    }
    return true;
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

TEST(KeptPermissions, SavesAndFilterOutputsKeepTheBitsOfTheFileTheyReplace) {
    std::optional<uid_t> user;
    if (::geteuid() == 0) {
        if (!reachable_by_others(SPARN_BINARY) || !reachable_by_others(SPARN_BUILD_DATA_DIR)) {
            GTEST_SKIP() << "run by root, and the user nobody cannot reach the program at " << SPARN_BINARY
                         << ": the bits would not stop root, so the test does not run";
        }
        user = NOBODY;
    }
    reliability::ScratchFolder scratch;
    // The scratch folder is root's own; the user only passes through it.
    fs::permissions(scratch.path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    for (const PermissionCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const fs::path folder = scratch.path() / ("case" + std::to_string(&c - CASES.data()));
        fs::create_directory(folder);
        reliability::write_file(folder / "SCENE.DAT", scene());
        if (c.old_mode) {
            reliability::write_file(folder / c.output, Bytes{'o', 'l', 'd'});
            fs::permissions(folder / c.output, static_cast<fs::perms>(*c.old_mode));
        }
        if (user) {
            for (const auto& entry : fs::directory_iterator(folder))
                ASSERT_EQ(::chown(entry.path().c_str(), *user, *user), 0);
            ASSERT_EQ(::chown(folder.c_str(), *user, *user), 0);
        }
        reliability::ChildSettings settings;
        settings.umask = c.umask;
        settings.user = user;
        reliability::LaunchResult result;
        reliability::launch_headless(folder, c.keys, {}, settings, result);
        ASSERT_EQ(result.exit_status, 3) << result.console;
        struct stat info {};
        ASSERT_EQ(::lstat((folder / c.output).c_str(), &info), 0) << c.output << " was not written";
        ASSERT_TRUE(S_ISREG(info.st_mode));
        EXPECT_GT(info.st_size, 3) << c.output << " was not replaced";
        EXPECT_EQ(octal(info.st_mode & 07777), octal(c.expected));
    }
    std::cout << "permission bits: " << CASES.size() << " saves and filter outputs, run as "
              << (user ? "the user nobody" : "the test's own user") << ", each kept its bits\n";
}

}  // namespace
