// The free-space query of the saving dialog and the file tools.
#include "image/save_dialog.h"
#include "platform/machine.h"

namespace image {

void free_disk_space(int drive, pc::DiskSpace& disk, std::string_view file_name, int32_t& file_length) {
    pc::Dos& dos = pc::machine().dos;
    // A drive the PC does not know has no space to offer.
    if (dos.free_space(drive, disk) != pc::DosError::NONE) disk = pc::DiskSpace{};
    file_length = 0;
    pc::DosFile file;
    if (!dos.file_exists(file_name) || dos.open(file_name, pc::OpenMode::READ, file) != pc::DosError::NONE) return;
    int64_t bytes = 0;
    if (file.size(bytes) == pc::DosError::NONE) file_length = static_cast<int32_t>(bytes);
}

}  // namespace image
