// Where an installed sparn works when it is started where there are no
// images (from the desktop entry, in the home folder): a folder of the user's,
// ~/sparn, made at the first start with copies of the samples and the lab
// exercises. The samples themselves lie read-only in share/sparn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace launcher {

struct InstalledFiles {
    std::filesystem::path samples;   // share/sparn/samples
    std::filesystem::path examples;  // share/doc/sparn/examples
};

struct UserFolder {
    std::filesystem::path path;
    std::vector<std::string> copied;  // the files copied there this time
};

// Whether the folder holds an image file (NAME.DAT or NAME.HDR in any case).
bool holds_images(const std::filesystem::path& folder);

// Makes home/sparn if need be and copies into it every sample and exercise it
// does not hold yet; a file of the same name is never replaced. False with the
// reason when the folder cannot be made.
bool prepare_user_folder(const std::filesystem::path& home, const InstalledFiles& installed, UserFolder& folder,
                         std::string& reason);

}  // namespace launcher
