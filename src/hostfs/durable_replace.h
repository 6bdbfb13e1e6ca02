// The steps every program of the house takes to replace a file whole: a new
// file made exclusively beside the target (or inside a private folder), written
// fully, moved down to the disk, and put in place only while its name still
// holds the very file written; the file it replaces passes on its permission
// bits, and the folder's entry reaches the disk after it. A reader finds the old
// file or the new one, never a part, and no link someone swapped in is ever
// written through or put in the target's place. The workbench's DOS, the
// frontends' snapshots and the tools' private folders all go through here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hostfs {

enum class ReplaceStep {
    CREATE,       // the new file made
    WRITE,        // one write to it
    SYNC_FILE,    // the new file reaching the disk
    PLACE,        // the new file put under the target's name
    SYNC_FOLDER,  // the target's folder reaching the disk
};
inline constexpr size_t REPLACE_STEP_COUNT = 5;
static_assert(static_cast<size_t>(ReplaceStep::SYNC_FOLDER) + 1 == REPLACE_STEP_COUNT);

// A test's hook into the steps: asked before each one, true makes it fail as
// the system would, with errno EIO. A caller that keeps a fault point of its
// own (the DOS, the tools' output) passes one in; nullptr fails nothing.
class ReplaceFaults {
public:
    virtual ~ReplaceFaults() = default;
    [[nodiscard]] virtual bool fails(ReplaceStep step) const = 0;
};

// Which file a name holds: its device and inode.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file open as fd; nothing, with errno set, when the host cannot say.
std::optional<FileIdentity> identity_of(int fd);

// Whether leaf in the folder of folder_fd is the regular file of identity (never through a link).
bool name_holds(int folder_fd, const std::string& leaf, FileIdentity identity);

// The permission bits of the regular file under leaf (following a link), for
// the file that replaces it: a private file stays private. Set-id bits are not
// passed on to a file that another user may have written. Nothing when leaf
// holds no regular file: the new file then keeps the user's umask.
std::optional<mode_t> replaced_mode(int folder_fd, const std::string& leaf);

// The permission bits an ordinary new file gets under the user's umask.
unsigned new_file_mode();

// Opens a new file under leaf for writing, exclusively: a file or link already
// there is never opened, nor followed. -1 with errno set.
int create_exclusive(int folder_fd, const std::string& leaf, mode_t mode, const ReplaceFaults* faults = nullptr);

enum class FolderResult { MADE, TAKEN, FAILED };

struct [[nodiscard]] PrivateFolder {
    FolderResult result = FolderResult::FAILED;
    int fd = -1;            // the caller owns it when MADE
    std::string name;       // its name in the parent folder
    int cleanup_slot = -1;  // the signal cleanup's record of it; -1 when all slots are taken
};

// Makes a folder only this user can reach (mkdtemp, mode 0700) in the folder
// of parent_fd, whose path is parent_path, named prefix and six random
// characters; opens it without following a link, checks that it is this
// user's directory with no bits for group or others, and registers it with the
// signal cleanup, the stop signals waiting meanwhile. TAKEN: another user's
// stood under the name when it was opened; it is left as it is. FAILED leaves
// errno set.
PrivateFolder make_private_folder(int parent_fd, const std::string& parent_path, const std::string& prefix);

enum class CreateResult { MADE, ALL_TAKEN, FAILED };

struct [[nodiscard]] NewFile {
    CreateResult result = CreateResult::FAILED;
    int fd = -1;              // the caller owns it when MADE
    std::string leaf;         // its name in the folder
    std::string path;         // folder_path/leaf, which the signal cleanup removes until it is forgotten
    FileIdentity identity{};  // which file it is, for the checks before it is put in place
};

// Makes a new file in the folder of folder_fd (whose path is folder_path)
// under the first name prefix + N + ".tmp", N from 1 to max_tries, that no file
// or link holds, so that two programs writing into one folder never share a
// file. It gets mode when one is given (the bits of the file it is to replace),
// else the user's umask. The signal cleanup removes it until its path is
// forgotten (forget_temporary_file). FAILED leaves errno set.
NewFile create_numbered(int folder_fd, const std::string& folder_path, const std::string& prefix, int max_tries,
                        std::optional<mode_t> mode, const ReplaceFaults* faults = nullptr);

// Writes all of bytes to fd; false with errno set.
bool write_fully(int fd, std::span<const uint8_t> bytes, const ReplaceFaults* faults);

// Moves a file's bytes, or a folder's entries, down to the disk; false with errno set.
bool sync_file(int fd, const ReplaceFaults* faults = nullptr);
bool sync_folder(int folder_fd, const ReplaceFaults* faults = nullptr);

// A new file about to take a target's place.
struct Placement {
    int from_fd = -1;  // the folder the new file lies in
    std::string from_leaf;
    int to_fd = -1;  // the target's folder
    std::string to_leaf;
    FileIdentity identity{};  // the new file's
    // Where the replaced file waits (a name in from_fd's folder) until it is put
    // back or removed with that folder; empty: it is removed at once.
    std::string kept_leaf;
    // The new file lies in a folder only this program can reach, so no name
    // there can be swapped: the target is then not checked after the move, as a
    // writer of the target's folder may replace it again at any moment.
    bool from_is_private = false;
};

enum class PlaceResult {
    PLACED,         // the target's name holds the new file
    SWAPPED,        // the new file's name no longer held it, or a name swapped in was found; the target is as it was
    FOLDER_IN_WAY,  // a directory stands under the target's name; it stays
    FAILED,         // the host refused (errno says why); the target is as it was
};

struct [[nodiscard]] Placed {
    PlaceResult result = PlaceResult::FAILED;
    // Where the replaced file waits, when the placement asked to keep it and
    // something was replaced: a name in from_fd's folder.
    std::string kept_as;
    bool ok() const { return result == PlaceResult::PLACED; }
};

// Puts the new file under the target's name, only while its own name still
// holds it. Where the host can, the two names are exchanged atomically, so that
// the old file lies under the new one's name until the new one is found in
// place, and a name swapped in between the last check and the exchange is put
// back. The stop signals wait meanwhile, so that an interrupt never finds the
// old file half put back. Every failure sets errno (EIO for a swap, EISDIR for a
// directory in the way).
Placed place_file(const Placement& placement, const ReplaceFaults* faults = nullptr);

// Undoes a place_file that succeeded: the kept file goes back under the
// target's name, or, when nothing was replaced, the new file leaves it.
void put_back(const Placement& placement, const Placed& placed);

}  // namespace hostfs
