// The shared steps of a file replaced whole, on a scratch folder: the new
// file's exclusive name, the bits it inherits, and its placement over every
// kind of target, with a swapped name, a directory in the way and a failing
// step, and the put-back of what a placement replaced.
#include "hostfs/durable_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using hostfs::PlaceResult;
using hostfs::ReplaceStep;
using test_support::ScratchDirectory;

// Reads the bytes as they are. A path that cannot be opened gives "", the same as an empty file,
// so a test that cares about the difference checks existence on its own.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening follows a link, and cuts an existing file to nothing while keeping that same file under
// the name. The temporary stream is closed at the end of the statement, so the next line of a test
// can already read the text.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Asks lstat, so a link would give its own bits and not its target's. The mask 07777 keeps the
// set-id and sticky bits beside the permission bits. info starts as zeros, so a failed lstat
// records the failure and gives 0.
mode_t mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Owns one open directory descriptor for the calls that take a folder and a leaf name. Copying is
// deleted because two owners would close the same number twice.
class Folder {
public:
    explicit Folder(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() { ::close(fd_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Fails one step, every time it is asked.
class FailingStep final : public hostfs::ReplaceFaults {
public:
    explicit FailingStep(ReplaceStep step) : step_(step) {}
    bool fails(ReplaceStep step) const override { return step == step_; }

private:
    ReplaceStep step_;
};

TEST(DurableReplace, ANewFileTakesTheFirstNameThatNoFileOrLinkHolds) {
    ScratchDirectory scratch(ScratchDirectory::Current::STAY);
    write_text(scratch / "victim", "the user's notes");
    write_text(scratch / "~t~1.tmp", "someone else's file");
    // The link at number 2 leads to an existing file and the one at 3 leads nowhere, yet both hold
    // their names. With the plain file at 1, the first free number is 4. An existence check that
    // follows links would take 3 for free.
    fs::create_symlink(scratch / "victim", scratch / "~t~2.tmp");
    fs::create_symlink(scratch / "nowhere", scratch / "~t~3.tmp");
    const Folder folder(scratch.path());

    const hostfs::NewFile made = hostfs::create_numbered(folder.fd(), scratch.path().string(), "~t~", 10, 0640);
    ASSERT_EQ(made.result, hostfs::CreateResult::MADE) << std::strerror(errno);
    EXPECT_EQ(made.leaf, "~t~4.tmp");
    EXPECT_EQ(made.path, (scratch / "~t~4.tmp").string());
    EXPECT_EQ(mode_of(scratch / "~t~4.tmp"), 0640u) << "the given bits hold whatever the umask";
    // The identity must fit both the open descriptor and the file now under the name, since
    // place_file is later given it to tell a swapped name from the file that was made.
    EXPECT_EQ(hostfs::identity_of(made.fd), made.identity);
    EXPECT_TRUE(hostfs::name_holds(folder.fd(), made.leaf, made.identity));
    ::close(made.fd);
    // Opening through the link at number 2 could have emptied the file it leads to.
    EXPECT_EQ(read_text(scratch / "victim"), "the user's notes");
    EXPECT_FALSE(fs::exists(scratch / "nowhere")) << "a dangling link was followed";

    // A limit of 3 reaches ~t~1 to ~t~3, which are still held, so the call gives up with ALL_TAKEN
    // and does not go on counting.
    const hostfs::NewFile none = hostfs::create_numbered(folder.fd(), scratch.path().string(), "~t~", 3, 0600);
    EXPECT_EQ(none.result, hostfs::CreateResult::ALL_TAKEN);
    // No name with the prefix ~u~ exists yet, so a taken name cannot explain the refusal: it must
    // come from the failing step. That is FAILED with EIO in errno, kept apart from ALL_TAKEN.
    const FailingStep failing(ReplaceStep::CREATE);
    const hostfs::NewFile refused =
        hostfs::create_numbered(folder.fd(), scratch.path().string(), "~u~", 3, std::nullopt, &failing);
    EXPECT_EQ(refused.result, hostfs::CreateResult::FAILED);
    EXPECT_EQ(errno, EIO);
}

TEST(DurableReplace, TheReplacedFilePassesOnItsPermissionBitsButNotItsSetIdBits) {
    ScratchDirectory scratch(ScratchDirectory::Current::STAY);
    write_text(scratch / "private", "p");
    fs::permissions(scratch / "private", static_cast<fs::perms>(0600));
    write_text(scratch / "set_id", "s");
    ::chmod((scratch / "set_id").c_str(), 06750);
    // The link's target is a relative name, resolved from the scratch folder. The expected 0600 is
    // the mode of the file it leads to, not the link's own bits.
    fs::create_symlink("private", scratch / "link");
    fs::create_directory(scratch / "folder");
    const Folder folder(scratch.path());

    struct Case {
        const char* leaf;
        std::optional<mode_t> expected;
    };
    // Of 06750 the set-user-ID and set-group-ID bits (06000) fall away and 0750 is left. A
    // directory and a missing name have no bits to pass on and give nullopt, which create_numbered
    // also takes as its mode.
    for (const Case& c : {Case{"private", 0600}, Case{"set_id", 0750}, Case{"link", 0600}, Case{"folder", std::nullopt},
                          Case{"missing", std::nullopt}}) {
        EXPECT_EQ(hostfs::replaced_mode(folder.fd(), c.leaf), c.expected) << c.leaf;
    }
}

// What stands under the target's name before the placement.
enum class Target { NOTHING, FILE, LINK, DIRECTORY };

// One placement over one kind of target. expected_errno is compared when the result is not PLACED,
// and target_after is not read for a directory, whose row leaves it empty.
struct PlaceCase {
    const char* what;
    Target target;
    bool swap_new_name;                  // a link renamed over the new file's name before the placement
    std::optional<ReplaceStep> failing;  // a step of the placement's that fails
    PlaceResult expected;
    int expected_errno;
    const char* target_after;  // the text under the target's name afterwards, "" when none
};

// The rows that do not end in PLACED expect the target as it stood before: "old" stays, a free
// name stays free and the directory stays a directory.
const PlaceCase PLACE_CASES[] = {
    {"a new name", Target::NOTHING, false, std::nullopt, PlaceResult::PLACED, 0, "new"},
    {"over a file", Target::FILE, false, std::nullopt, PlaceResult::PLACED, 0, "new"},
    {"over a link, which is replaced", Target::LINK, false, std::nullopt, PlaceResult::PLACED, 0, "new"},
    {"a directory in the way", Target::DIRECTORY, false, std::nullopt, PlaceResult::FOLDER_IN_WAY, EISDIR, ""},
    {"a swapped new name", Target::FILE, true, std::nullopt, PlaceResult::SWAPPED, EIO, "old"},
    {"a swapped new name, nothing there", Target::NOTHING, true, std::nullopt, PlaceResult::SWAPPED, EIO, ""},
    {"a failing placement", Target::FILE, false, ReplaceStep::PLACE, PlaceResult::FAILED, EIO, "old"},
};

TEST(DurableReplace, ANewFileIsPlacedOnlyWhileItsNameHoldsItAndNeverOverADirectory) {
    for (const PlaceCase& c : PLACE_CASES) {
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch(ScratchDirectory::Current::STAY);
        write_text(scratch / "victim", "the user's notes");
        switch (c.target) {
            case Target::NOTHING:
                break;
            case Target::FILE:
                write_text(scratch / "OUT", "old");
                break;
            case Target::LINK:
                // If the placement wrote through this link, "new" would land in victim, which the
                // check of victim further down catches.
                fs::create_symlink(scratch / "victim", scratch / "OUT");
                break;
            case Target::DIRECTORY:
                fs::create_directory(scratch / "OUT");
                break;
        }
        const Folder folder(scratch.path());
        const hostfs::NewFile made = hostfs::create_numbered(folder.fd(), scratch.path().string(), "~t~", 5, 0644);
        ASSERT_EQ(made.result, hostfs::CreateResult::MADE);
        // Writing by path keeps the file that create_numbered made, so made.identity still fits
        // it. This must come before the swap below, or the text would go through the link into
        // victim.
        write_text(scratch / made.leaf, "new");
        ::close(made.fd);
        if (c.swap_new_name) {
            fs::create_symlink(scratch / "victim", scratch / "swap");
            // rename puts the link over the new file's name in one step. The name still exists,
            // but no longer holds the file with made.identity, which is the state SWAPPED stands
            // for.
            fs::rename(scratch / "swap", scratch / made.leaf);
        }
        // place_file gets a pointer to this object, so it lives in the loop body until the call
        // has returned. An empty optional becomes nullptr, and then no step is made to fail.
        const std::optional<FailingStep> failing =
            c.failing ? std::optional<FailingStep>(*c.failing) : std::optional<FailingStep>();
        // Cleared so that an error number left by the set-up cannot pass for the one the placement
        // reports.
        errno = 0;
        const hostfs::Placed placed = hostfs::place_file({.from_fd = folder.fd(),
                                                          .from_leaf = made.leaf,
                                                          .to_fd = folder.fd(),
                                                          .to_leaf = "OUT",
                                                          .identity = made.identity,
                                                          .kept_leaf = {},
                                                          .from_is_private = false},
                                                         failing ? &*failing : nullptr);
        EXPECT_EQ(placed.result, c.expected);
        if (c.expected != PlaceResult::PLACED) {
            EXPECT_EQ(errno, c.expected_errno);
        }
        EXPECT_TRUE(placed.kept_as.empty()) << "nothing was asked to be kept";
        if (c.target == Target::DIRECTORY) {
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(scratch / "OUT")));
        } else if (std::string(c.target_after).empty()) {
            // symlink_status looks at the name itself. fs::exists on the path would follow a link
            // and call a dangling one absent, though it still holds the name.
            EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / "OUT")));
        } else {
            EXPECT_FALSE(fs::is_symlink(fs::symlink_status(scratch / "OUT")));
            EXPECT_EQ(read_text(scratch / "OUT"), c.target_after);
        }
        EXPECT_EQ(read_text(scratch / "victim"), "the user's notes");
        // A placed file's old one is gone; a swapped name is left to whoever put it there.
        if (c.expected == PlaceResult::PLACED) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / made.leaf)));
        }
        if (c.swap_new_name) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scratch / made.leaf)));
        }
    }
}

// From a private folder the file replaced waits there, and goes back on a put-back.
TEST(DurableReplace, AKeptFileGoesBackAndANewNameLeavesAgain) {
    for (const bool replaces : {true, false}) {
        SCOPED_TRACE(replaces ? "over an old file" : "a new name");
        ScratchDirectory scratch(ScratchDirectory::Current::STAY);
        fs::create_directory(scratch / "private");
        if (replaces) write_text(scratch / "OUT", "old");
        write_text(scratch / "private" / "OUT", "new");
        const Folder parent(scratch.path());
        const Folder own(scratch / "private");
        // The identity is read from an open descriptor and kept as a value, so the descriptor can
        // be closed before the placement.
        const int fd = ::openat(own.fd(), "OUT", O_RDONLY);
        const std::optional<hostfs::FileIdentity> identity = hostfs::identity_of(fd);
        ::close(fd);
        ASSERT_TRUE(identity);
        // Both folders use the leaf OUT; the two descriptors tell the files apart. Unlike the
        // cases above, a kept_leaf is given, so an old file is moved aside instead of being lost.
        const hostfs::Placement placement{.from_fd = own.fd(),
                                          .from_leaf = "OUT",
                                          .to_fd = parent.fd(),
                                          .to_leaf = "OUT",
                                          .identity = *identity,
                                          .kept_leaf = "~kept~OUT",
                                          .from_is_private = true};
        const hostfs::Placed placed = hostfs::place_file(placement);
        ASSERT_TRUE(placed.ok());
        EXPECT_EQ(read_text(scratch / "OUT"), "new");
        if (replaces) {
            // Fatal, because the next line builds a path from the name: an empty one would lead to
            // the private folder itself.
            ASSERT_FALSE(placed.kept_as.empty());
            EXPECT_EQ(read_text(scratch / "private" / placed.kept_as), "old");
        } else {
            EXPECT_TRUE(placed.kept_as.empty());
        }
        // put_back works from the same placement, so both folders must still be open here, and
        // from the result, whose kept_as is empty when no old file was replaced.
        hostfs::put_back(placement, placed);
        if (replaces) {
            EXPECT_EQ(read_text(scratch / "OUT"), "old");
        } else {
            EXPECT_FALSE(fs::exists(scratch / "OUT"));
        }
    }
}

TEST(DurableReplace, AWriteOrSyncThatFailsSaysSo) {
    ScratchDirectory scratch(ScratchDirectory::Current::STAY);
    const int fd = ::open((scratch / "f").c_str(), O_WRONLY | O_CREAT, 0600);
    const uint8_t bytes[] = {1, 2, 3};
    const FailingStep write(ReplaceStep::WRITE);
    const FailingStep sync(ReplaceStep::SYNC_FILE);
    // The real write comes first, with no faults, so the refusal that follows is due to the
    // failing step and not to the descriptor.
    EXPECT_TRUE(hostfs::write_fully(fd, bytes, nullptr));
    errno = 0;
    EXPECT_FALSE(hostfs::write_fully(fd, bytes, &write));
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(hostfs::sync_file(fd));
    errno = 0;
    EXPECT_FALSE(hostfs::sync_file(fd, &sync));
    EXPECT_EQ(errno, EIO);
    ::close(fd);
    // Three bytes are those of the first write. Had the failing write still put its bytes down,
    // there would be six.
    EXPECT_EQ(fs::file_size(scratch / "f"), 3u);
}

}  // namespace
