// DOS file services over the host file system. Names are DOS-style ("A:NAME.EXT"
// or "NAME.EXT" in the current directory) and are matched without regard to
// letter case: an existing file found in any case is that file. Errors come
// back as values.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_descriptor.h"

namespace pc {

enum class DosError { NONE, NOT_FOUND, ACCESS_DENIED, NO_SUCH_DRIVE, IO_ERROR, INVALID_NAME };

// The file operations a test can make fail. Opening for reading (or reading and
// writing) is OPEN, opening with WRITE_CREATE is CREATE.
enum class FileOperation { OPEN, CREATE, READ, WRITE, SEEK, CLOSE, RENAME, REMOVE, SYNC, SIZE };
inline constexpr int FILE_OPERATION_KINDS = 10;

enum class OpenMode { READ, WRITE_CREATE, READ_WRITE };

enum class SeekFrom { START, CURRENT, END };

// An open file. Closes itself when it goes out of scope.
class DosFile {
public:
    DosFile() = default;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    ~DosFile();

    bool is_open() const { return file_ != nullptr; }
    // Gives the file a buffer of its own of the given size; only before the first
    // read or write. Streaming engines read and write whole lines through it, so
    // that the disk sees large transfers.
    DosError set_buffer_size(size_t bytes);
    // Reads up to buffer.size() bytes; got tells how many came (short at the end).
    DosError read(std::span<uint8_t> buffer, size_t& got);
    DosError write(std::span<const uint8_t> data);
    DosError seek(int64_t offset, SeekFrom from);
    DosError size(int64_t& bytes);
    // Reports a failed flush: a write error that only shows when the file is closed.
    DosError close();
    // Moves what was written down to the disk itself, so that a power cut after
    // it cannot take the bytes back.
    DosError sync();

private:
    friend class Dos;
    std::FILE* file_ = nullptr;
    class Dos* owner_ = nullptr;
    // Outlives the stream: close() ends the stream first.
    std::unique_ptr<char[]> buffer_;
};

struct DiskSpace {
    uint32_t available_clusters = 0;
    uint32_t sectors_per_cluster = 0;
    uint32_t bytes_per_sector = 0;
};

class Dos {
public:
    Dos();

    // Drive letters map to host directories; drive 0 and names without a letter
    // mean the current directory of the process.
    void map_drive(char letter, std::string host_directory);
    // Where the program's own data lives (the help file, for example).
    void set_data_directory(std::string host_directory);
    // A name that open() accepts for reading a file of the data directory; empty
    // when name climbs out of it.
    std::string data_file_name(std::string_view name) const;

    bool file_exists(std::string_view name) const;
    DosError open(std::string_view name, OpenMode mode, DosFile& file);
    DosError remove(std::string_view name);
    // Replaces target by source (both DOS names on the same drive). A temporary
    // file of create_temporary_beside is renamed only while its name still holds
    // the very file that was made: a name someone swapped in meanwhile (a link
    // to another file) never takes target's place, the rename fails as IO_ERROR
    // and target stays as it was.
    DosError rename(std::string_view source, std::string_view target);
    // Creates a new file for writing first and renaming over target later,
    // inside a folder of its own (~sparn~XXXXXX, which only this user can
    // enter) beside target: no other user can swap a link in for it, nor reach
    // the file it replaces, and two sessions never write into one file.
    // temporary is the DOS name it got (~sparn~N.tmp beside target's name, one
    // no temporary of this DOS and no file there holds), a key that only
    // rename and remove take. The file takes the permission bits of the file
    // target names (a private file stays private), or the user's umask when
    // there is none. The folder goes with the file's rename or removal.
    DosError create_temporary_beside(std::string_view target, std::string& temporary, DosFile& file);
    DosError free_space(int drive, DiskSpace& space) const;

    // Test seams: a fixed free space for every drive, and a write failure after
    // so many bytes in total have been written.
    void inject_free_bytes(std::optional<uint64_t> bytes) { injected_free_bytes_ = bytes; }
    void inject_write_failure_after(std::optional<uint64_t> bytes) { write_budget_ = bytes; }
    // Test seam: the k-th call (from 1) of operation from now on fails as a
    // device error; every count starts again at 0.
    void inject_failure(FileOperation operation, int k);
    void clear_injected_failure();
    // Calls of operation since the last inject_failure or clear_injected_failure.
    int operation_calls(FileOperation operation) const;
    // The injected failure has happened.
    bool injected_failure_hit() const { return injected_failure_hit_; }

    // The emulated DOS refuses names with characters its file system does not
    // allow, the names of its devices ("NUL", "CON", "COM1.DAT", ...), names
    // whose ".." climbs above their drive's directory and host paths ("/tmp/x")
    // other than the data files data_file_name gives; open, remove, rename and
    // file_exists treat them as invalid names.
    bool name_is_valid(std::string_view name) const;
    // False for a name whose drive letter no directory is mapped to.
    bool drive_is_mapped(std::string_view name) const;
    // Moves the directory entry of name (a rename, a new file) down to the disk.
    DosError sync_directory_of(std::string_view name) const;

    // The host path a DOS name refers to (an existing file in any case, else the
    // name as given inside its directory). Empty for an unmapped drive and for a
    // name whose ".." climbs above its drive's directory.
    std::string host_path(std::string_view name) const;

private:
    // The signal cleanup's record of a private folder: forgotten when it goes,
    // so that the handlers never reach a descriptor that was closed.
    class CleanupSlot {
    public:
        CleanupSlot() = default;
        explicit CleanupSlot(int slot) : slot_(slot) {}
        CleanupSlot(CleanupSlot&& other) noexcept;
        CleanupSlot& operator=(CleanupSlot&& other) noexcept;
        CleanupSlot(const CleanupSlot&) = delete;
        CleanupSlot& operator=(const CleanupSlot&) = delete;
        ~CleanupSlot();

    private:
        int slot_ = -1;
    };

    // A temporary file as it was made: the private folder it lies in (its
    // parent, its name there, the folder itself), its name in that folder, and
    // the file itself, held open so that no other file can take its identity
    // (device and inode) until it is renamed or removed. Where the host makes
    // no private folders the file lies beside the target: parent is then not
    // open and private_name is empty.
    struct TemporaryFile {
        std::string dos_name;
        std::string host_path;
        HostDescriptor parent;
        std::string private_name;
        HostDescriptor folder;
        std::string leaf;
        HostDescriptor file;
        uint64_t device = 0;
        uint64_t inode = 0;
        // Last, so that it is forgotten before the descriptors close.
        CleanupSlot cleanup;
    };

    // A host path inside the data directory, as data_file_name gives them.
    bool is_data_file(std::string_view name) const;
    // The temporary file made under this DOS name, or nullptr.
    TemporaryFile* find_temporary(std::string_view dos_name);
    void forget_temporary(const TemporaryFile& temporary);
    DosError rename_temporary(const TemporaryFile& temporary, const std::string& target_path);
    DosError remove_temporary(const TemporaryFile& temporary);

    friend class DosFile;
    bool charge_write(size_t bytes);
    // Counts a call of operation; true when it is the one that must fail.
    bool fails_now(FileOperation operation);

    std::array<std::string, 26> drives_{};
    std::string data_directory_;
    std::optional<uint64_t> injected_free_bytes_;
    std::optional<uint64_t> write_budget_;
    std::array<int, FILE_OPERATION_KINDS> operation_calls_{};
    std::optional<FileOperation> failing_operation_;
    int failing_call_ = 0;
    bool injected_failure_hit_ = false;
    std::vector<TemporaryFile> temporaries_;
};

}  // namespace pc
