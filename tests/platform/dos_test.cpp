// DOS files over a host directory: names in any letter case, drives, errors as values.
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives a pc::Dos through DOS names over a fresh host directory, mapped as drive A, and compares
// two views: the error values and bytes that come back, and what then lies on the host disk. Tests
// lay down host files with make_file, act through dos and DosFile, and look at the outcome through
// content_of or std::filesystem, which bypass the code under test; read_all goes the DOS way
// instead. Drive mappings, the write budget and injected free bytes live in the fixture's dos
// object. GoogleTest builds a new fixture per test, so they do not carry over.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern must be a mutable string and dir
        // can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "sparn_dos_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dos.map_drive('a', dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    void make_file(const std::string& name, const std::string& content) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // it, so the bytes are on disk before the next DOS call. A folder in the name must already
        // exist, since ofstream creates none.
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string content_of(const std::string& name) {
        // A file that can't be opened reads as an empty string, so a comparison with non-empty
        // content also proves that the file exists under exactly this host name.
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string read_all(std::string_view name) {
        pc::DosFile file;
        EXPECT_EQ(dos.open(name, pc::OpenMode::READ, file), pc::DosError::NONE) << name;
        // Content beyond 256 bytes would be cut off here, so keep the test files shorter. If the
        // open above failed, the read is refused and the result is empty.
        std::array<uint8_t, 256> buffer{};
        size_t got = 0;
        EXPECT_EQ(file.read(buffer, got), pc::DosError::NONE);
        return std::string(buffer.begin(), buffer.begin() + static_cast<long>(got));
    }
    // The span borrows the text without copying it, so the text must outlive the call; string
    // literals do. The length leaves out the terminating NUL.
    static std::span<const uint8_t> bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }

    fs::path dir;
    pc::Dos dos;
};

TEST_F(DosTest, NamesMatchInAnyLetterCase) {
    make_file("Scene.dat", "pixels");
    fs::create_directory(dir / "Images");
    make_file("Images/band3.DAT", "band");
    for (const char* name : {"A:SCENE.DAT", "a:scene.dat", "A:Scene.dat", "A:\\SCENE.DAT"}) {
        EXPECT_TRUE(dos.file_exists(name)) << name;
        EXPECT_EQ(read_all(name), "pixels") << name;
    }
    EXPECT_TRUE(dos.file_exists("A:IMAGES\\BAND3.dat"));
    EXPECT_TRUE(dos.file_exists("A:images/band3.dat"));
    EXPECT_FALSE(dos.file_exists("A:SCENE.HDR"));
    EXPECT_FALSE(dos.file_exists("A:IMAGES"));  // a directory is no file
}

TEST_F(DosTest, WritingANameInAnotherCaseWritesTheExistingFile) {
    make_file("scene.str", "old");
    pc::DosFile file;
    ASSERT_EQ(dos.open("A:SCENE.STR", pc::OpenMode::WRITE_CREATE, file), pc::DosError::NONE);
    ASSERT_EQ(file.write(bytes("new")), pc::DosError::NONE);
    ASSERT_EQ(file.close(), pc::DosError::NONE);
    EXPECT_EQ(content_of("scene.str"), "new");
    // A second file would show up here if the typed name had been used for creation. The check
    // needs a host file system that tells upper from lower case; on one that doesn't, scene.str
    // itself would answer to this name.
    EXPECT_FALSE(fs::exists(dir / "SCENE.STR"));
    // A new name is created as typed.
    ASSERT_EQ(dos.open("A:New.Pal", pc::OpenMode::WRITE_CREATE, file), pc::DosError::NONE);
    file.close();
    EXPECT_TRUE(fs::exists(dir / "New.Pal"));
}

TEST_F(DosTest, ErrorsComeBackAsValues) {
    fs::create_directory(dir / "sub");
    pc::DosFile file;
    EXPECT_EQ(dos.open("A:MISSING.DAT", pc::OpenMode::READ, file), pc::DosError::NOT_FOUND);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(dos.open("A:MISSING.DAT", pc::OpenMode::READ_WRITE, file), pc::DosError::NOT_FOUND);
    // WRITE_CREATE makes a missing file but not a missing folder, so this is NOT_FOUND even in the
    // mode that creates.
    EXPECT_EQ(dos.open("A:NODIR\\X.DAT", pc::OpenMode::WRITE_CREATE, file), pc::DosError::NOT_FOUND);
    // The name does match something, a directory, hence ACCESS_DENIED and not NOT_FOUND.
    EXPECT_EQ(dos.open("A:SUB", pc::OpenMode::READ, file), pc::DosError::ACCESS_DENIED);
    EXPECT_EQ(dos.open("Q:SCENE.DAT", pc::OpenMode::READ, file), pc::DosError::NO_SUCH_DRIVE);
    EXPECT_FALSE(dos.file_exists("Q:SCENE.DAT"));
    EXPECT_EQ(dos.remove("A:MISSING.DAT"), pc::DosError::NOT_FOUND);
    EXPECT_EQ(dos.rename("A:MISSING.DAT", "A:OTHER.DAT"), pc::DosError::NOT_FOUND);
    pc::DiskSpace space;
    // Drive numbers count from 1 for A, so 17 is the unmapped Q; 27 lies past Z and -1 below the
    // range.
    for (int drive : {17, 27, -1}) EXPECT_EQ(dos.free_space(drive, space), pc::DosError::NO_SUCH_DRIVE) << drive;
    // A closed file refuses work instead of crashing.
    std::array<uint8_t, 4> buffer{};
    // Starting at 9 proves that a refused read sets the count to zero itself; a caller that
    // ignores the error then sees no bytes.
    size_t got = 9;
    EXPECT_EQ(file.read(buffer, got), pc::DosError::IO_ERROR);
    EXPECT_EQ(got, 0u);
}

TEST_F(DosTest, ReadSeekSizeAndShortReads) {
    make_file("lut.str", "0123456789");
    pc::DosFile file;
    ASSERT_EQ(dos.open("A:LUT.STR", pc::OpenMode::READ_WRITE, file), pc::DosError::NONE);
    int64_t size = 0;
    ASSERT_EQ(file.size(size), pc::DosError::NONE);
    EXPECT_EQ(size, 10);
    // Position 7 of 10 leaves three bytes for a buffer of eight. Such a short read is a success,
    // and only the count tells how much of the buffer is valid.
    ASSERT_EQ(file.seek(7, pc::SeekFrom::START), pc::DosError::NONE);
    std::array<uint8_t, 8> buffer{};
    size_t got = 0;
    ASSERT_EQ(file.read(buffer, got), pc::DosError::NONE);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), "789");
    // Four back from the end of ten bytes is offset 6, so "ab" overwrites "67" and leaves "89" in
    // place. The size stays 10 until "XYZ" is appended below.
    ASSERT_EQ(file.seek(-4, pc::SeekFrom::END), pc::DosError::NONE);
    ASSERT_EQ(file.write(bytes("ab")), pc::DosError::NONE);
    // The size counts bytes still in the stream's buffer.
    ASSERT_EQ(file.seek(0, pc::SeekFrom::END), pc::DosError::NONE);
    ASSERT_EQ(file.write(bytes("XYZ")), pc::DosError::NONE);
    ASSERT_EQ(file.size(size), pc::DosError::NONE);
    EXPECT_EQ(size, 13);
    ASSERT_EQ(file.close(), pc::DosError::NONE);
    EXPECT_EQ(content_of("lut.str"), "012345ab89XYZ");
}

TEST_F(DosTest, WriteBudgetRefusesTheWholeFailingWrite) {
    // Of the budget of 5, "abc" uses 3 and leaves 2. "def" needs 3 and is refused as a whole, with
    // no partial "de" on disk. "g" would fit the 2 bytes left, yet it fails too, because the first
    // failure sticks.
    dos.inject_write_failure_after(5);
    pc::DosFile file;
    ASSERT_EQ(dos.open("A:OUT.DAT", pc::OpenMode::WRITE_CREATE, file), pc::DosError::NONE);
    EXPECT_EQ(file.write(bytes("abc")), pc::DosError::NONE);
    EXPECT_EQ(file.write(bytes("def")), pc::DosError::IO_ERROR);
    EXPECT_EQ(file.write(bytes("g")), pc::DosError::IO_ERROR);  // the disk stays full
    file.close();
    EXPECT_EQ(content_of("OUT.DAT"), "abc");
    // Without a budget, eight bytes go through, more than the 5 allowed before; this also shows
    // that the sticky failure is lifted.
    dos.inject_write_failure_after(std::nullopt);
    ASSERT_EQ(dos.open("A:OUT.DAT", pc::OpenMode::WRITE_CREATE, file), pc::DosError::NONE);
    EXPECT_EQ(file.write(bytes("abcdefgh")), pc::DosError::NONE);
}

TEST_F(DosTest, MovedFilesStayOpenAndCloseOnce) {
    make_file("a.dat", "moved");
    pc::DosFile first;
    ASSERT_EQ(dos.open("A:A.DAT", pc::OpenMode::READ, first), pc::DosError::NONE);
    pc::DosFile second(std::move(first));
    // Asking a moved-from file is deliberate here: the source must report itself closed, or two
    // objects would claim the same open stream.
    EXPECT_FALSE(first.is_open());
    ASSERT_TRUE(second.is_open());
    pc::DosFile third;
    third = std::move(second);
    std::array<uint8_t, 5> buffer{};
    size_t got = 0;
    EXPECT_EQ(third.read(buffer, got), pc::DosError::NONE);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(third.close(), pc::DosError::NONE);
    // Closing an already closed file is a success, so cleanup code may close without asking first.
    EXPECT_EQ(third.close(), pc::DosError::NONE);
}

// The folders of their own that temporary files lie in, beside the targets.
std::vector<fs::path> private_folders(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The prefix alone is not enough, since plain files and links can bear it too.
        // is_directory follows links, so is_symlink is needed to leave out a link that points to a
        // folder.
        if (name.starts_with("~sparn~") && entry.is_directory() && !entry.is_symlink()) found.push_back(entry.path());
    }
    return found;
}

TEST_F(DosTest, RenameReplacesTheTargetAndTemporaryFilesAreNew) {
    make_file("scene.dat", "old image");
    std::string temporary;
    pc::DosFile file;
    ASSERT_EQ(dos.create_temporary_beside("A:SCENE.DAT", temporary, file), pc::DosError::NONE);
    EXPECT_EQ(temporary.substr(0, 2), "A:");
    // The file lies alone in a folder only this user may enter, not under its DOS name.
    EXPECT_FALSE(dos.file_exists(temporary));
    std::vector<fs::path> folders = private_folders(dir);
    ASSERT_EQ(folders.size(), 1u);
    // The mask drops bits outside the rwx sets, such as set-group-ID, which a folder can inherit
    // from its parent. What remains must be owner rwx with nothing for group and others.
    EXPECT_EQ(fs::status(folders[0]).permissions() & fs::perms::all, fs::perms::owner_all);
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(folders[0]), fs::directory_iterator()), 1);
    file.write(bytes("new image"));
    // A second one, while the first is still open, gets a name and a folder of its own.
    std::string second;
    pc::DosFile other;
    ASSERT_EQ(dos.create_temporary_beside("A:SCENE.DAT", second, other), pc::DosError::NONE);
    EXPECT_NE(second, temporary);
    EXPECT_EQ(private_folders(dir).size(), 2u);
    other.write(bytes("other image"));
    other.close();
    // Removing by the DOS name takes the file and its private folder together, and leaves the
    // first temporary's folder alone, as the next line checks.
    EXPECT_EQ(dos.remove(second), pc::DosError::NONE);
    EXPECT_EQ(private_folders(dir), folders);
    file.close();

    // The target is matched without regard to case and keeps its host spelling: the new bytes are
    // then found under scene.dat, not SCENE.DAT.
    ASSERT_EQ(dos.rename(temporary, "A:SCENE.DAT"), pc::DosError::NONE);
    EXPECT_EQ(content_of("scene.dat"), "new image");
    // The folder went with the rename, the old file with it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(dos.remove("A:Scene.Dat"), pc::DosError::NONE);
    EXPECT_FALSE(fs::exists(dir / "scene.dat"));
}

TEST_F(DosTest, AFailedRenameLeavesTheTargetAndTheRemoveTakesTheFolder) {
    // A directory under the target's name stays, and so does everything in it.
    fs::create_directory(dir / "scene.dat");
    make_file("scene.dat/inside", "kept");
    std::string temporary;
    pc::DosFile file;
    ASSERT_EQ(dos.create_temporary_beside("A:SCENE.DAT", temporary, file), pc::DosError::NONE);
    file.write(bytes("new image"));
    file.close();
    EXPECT_EQ(dos.rename(temporary, "A:SCENE.DAT"), pc::DosError::ACCESS_DENIED);
    EXPECT_EQ(content_of("scene.dat/inside"), "kept");
    // A failed rename does not clean up: the temporary and its folder stay, and the DOS name
    // remains usable, so the caller has to call remove.
    EXPECT_EQ(private_folders(dir).size(), 1u);
    EXPECT_EQ(dos.remove(temporary), pc::DosError::NONE);
    EXPECT_TRUE(private_folders(dir).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // The DOS name was a key of the temporary's only: it names nothing now.
    EXPECT_EQ(dos.remove(temporary), pc::DosError::NOT_FOUND);
}

TEST_F(DosTest, APlantedLinkIsNeverFollowedByATemporaryFile) {
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "_outside");
    // The link's target does not exist, so fs::exists would call this name free. Creating a file
    // through it would make the file appear at outside, which is checked below.
    fs::create_symlink(outside, dir / "~sparn~1.tmp");  // dangling
    make_file("~sparn~2.tmp", "someone else's");
    std::string temporary;
    pc::DosFile file;
    ASSERT_EQ(dos.create_temporary_beside("A:SCENE.DAT", temporary, file), pc::DosError::NONE);
    // Its DOS name hides no name that a file or link holds beside the target.
    EXPECT_EQ(temporary, "A:~sparn~3.tmp");
    file.write(bytes("mine"));
    file.close();
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(content_of("~sparn~2.tmp"), "someone else's");
    // symlink_status looks at the entry itself, so even a dangling link would be noticed. The name
    // exists as a DOS name only; the bytes lie in the private folder.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "~sparn~3.tmp")));
    ASSERT_EQ(dos.rename(temporary, "A:SCENE.DAT"), pc::DosError::NONE);
    EXPECT_EQ(read_all("A:SCENE.DAT"), "mine");
    EXPECT_TRUE(fs::is_symlink(dir / "~sparn~1.tmp"));
    EXPECT_EQ(content_of("~sparn~2.tmp"), "someone else's");
    EXPECT_TRUE(private_folders(dir).empty());
}

TEST_F(DosTest, NamesStayInsideTheirDrive) {
    fs::create_directory(dir / "sub");
    make_file("sub/x.dat", "inside");
    make_file("top.dat", "top");
    struct Case {
        const char* name;
        bool valid;
    };
    // ".." is allowed as long as the path does not climb above the drive's root at any step.
    // SUB\..\TOP.DAT goes to depth 1, 0, 1 and is valid; SUB\..\..\X.DAT would go to 1, 0, -1 and
    // is not. Absolute host paths are refused here, where no data directory is set.
    const Case cases[] = {
        {"A:SUB\\X.DAT", true},   {"A:SUB\\..\\TOP.DAT", true},    {"A:\\SUB\\.\\X.DAT", true},
        {"A:..\\X.DAT", false},   {"A:SUB\\..\\..\\X.DAT", false}, {"..\\X.DAT", false},
        {"A:\\..\\X.DAT", false}, {"A:SUB/../../X.DAT", false},    {"/tmp/x/ABS.DAT", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos.name_is_valid(c.name), c.valid) << c.name;
        if (!c.valid) {
            pc::DosFile file;
            EXPECT_EQ(dos.open(c.name, pc::OpenMode::WRITE_CREATE, file), pc::DosError::INVALID_NAME) << c.name;
            EXPECT_FALSE(dos.file_exists(c.name)) << c.name;
            std::string temporary;
            EXPECT_EQ(dos.create_temporary_beside(c.name, temporary, file), pc::DosError::INVALID_NAME) << c.name;
        }
    }
    EXPECT_EQ(read_all("A:SUB\\..\\TOP.DAT"), "top");
    // This is where "A:..\X.DAT" would have landed if the open had created it.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "X.DAT"));
}

TEST_F(DosTest, FreeSpaceInjectedExactlyAndRealOneFitsThirtyTwoBits) {
    pc::DiskSpace space;
    ASSERT_EQ(dos.free_space(1, space), pc::DosError::NONE);
    // Widening the first factor makes the whole product 64-bit; otherwise an overflow could wrap
    // to a small number and pass the check below.
    const uint64_t product = uint64_t{space.available_clusters} * space.sectors_per_cluster * space.bytes_per_sector;
    EXPECT_LT(product, uint64_t{1} << 31);
    EXPECT_GT(space.bytes_per_sector, 0u);

    // Injected values must come back to the byte, so 10'511 and 10'512 have to differ.
    // 3'000'000'000 is above the 2^31 limit for real disks but still fits an unsigned 32-bit
    // number.
    for (uint64_t bytes : {uint64_t{0}, uint64_t{10'511}, uint64_t{10'512}, uint64_t{3'000'000'000}}) {
        dos.inject_free_bytes(bytes);
        for (int drive : {0, 1}) {
            ASSERT_EQ(dos.free_space(drive, space), pc::DosError::NONE);
            EXPECT_EQ(uint32_t(space.available_clusters * space.sectors_per_cluster * space.bytes_per_sector), bytes);
        }
    }
}

TEST_F(DosTest, NamesWithoutALetterAreInTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process. The checks below are EXPECTs, which do
    // not return early, so the line that restores it is reached before TearDown deletes this
    // folder.
    fs::current_path(dir);
    make_file("Help.HLP", "help");
    EXPECT_TRUE(dos.file_exists("help.hlp"));
    EXPECT_TRUE(dos.file_exists("C:HELP.HLP"));  // C: is the current directory by default
    EXPECT_FALSE(dos.file_exists("D:HELP.HLP"));
    pc::DiskSpace space;
    EXPECT_EQ(dos.free_space(0, space), pc::DosError::NONE);
    EXPECT_EQ(dos.free_space(3, space), pc::DosError::NONE);
    fs::current_path(before);
}

TEST_F(DosTest, DataFileNamesAreAbsoluteAndCaseInsensitive) {
    make_file("sparn13.hlp", "help text");
    dos.set_data_directory(dir.string());
    // The result is an absolute host path, a form that is otherwise refused as a DOS name; it is
    // accepted here because it lies in the data directory.
    const std::string name = dos.data_file_name("SPARN13.HLP");
    EXPECT_EQ(name.front(), '/');
    EXPECT_TRUE(dos.file_exists(name));
    EXPECT_EQ(read_all(name), "help text");
    EXPECT_FALSE(dos.file_exists(dos.data_file_name("OTHER.HLP")));
    // Read only, and never a way out of the data directory.
    pc::DosFile file;
    EXPECT_EQ(dos.open(name, pc::OpenMode::WRITE_CREATE, file), pc::DosError::ACCESS_DENIED);
    EXPECT_EQ(dos.remove(name), pc::DosError::ACCESS_DENIED);
    // A name that would climb out gives an empty string instead of a path.
    EXPECT_EQ(dos.data_file_name("..\\..\\ETC\\PASSWD"), "");
    // Starting with an accepted name does not help: one ".." cancels the file name and the next
    // leaves the data directory.
    EXPECT_FALSE(dos.name_is_valid(name + "/../../x"));
}

}  // namespace
