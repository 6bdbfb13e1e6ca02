/*
 * Finds image files in a folder and fills home/sparn with copies of the installed files.
 * prepare_user_folder makes the folder, then copies the samples and the examples through
 * copy_missing, which adds each copied name to one shared list. Only a folder that cannot be made
 * counts as failure; a file that does not copy is just left off the list.
 */
#include "launcher/user_folder.h"

#include <algorithm>
#include <cctype>

namespace launcher {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, so each character goes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Copies the plain files of from into to, none over a file already there.
void copy_missing(const fs::path& from, const fs::path& to, std::vector<std::string>& copied) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) {
        if (!entry.is_regular_file(error) || entry.path().filename().string().starts_with(".")) continue;
        const fs::path target = to / entry.path().filename();
        // symlink_status does not follow links, so even a dangling link counts as present and
        // nothing is written through it.
        if (fs::exists(fs::symlink_status(target, error))) continue;
        if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error)) {
            // The installed files are read-only for the user; the copies are the user's own.
            fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, error);
            copied.push_back(entry.path().filename().string());
        }
    }
}

}  // namespace

bool holds_images(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string extension = lower(entry.path().extension().string());
        if ((extension == ".dat" || extension == ".hdr") && entry.is_regular_file(error)) return true;
    }
    return false;
}

bool prepare_user_folder(const fs::path& home, const InstalledFiles& installed, UserFolder& folder,
                         std::string& reason) {
    folder = UserFolder{home / "sparn", {}};
    std::error_code error;
    fs::create_directories(folder.path, error);
    if (!fs::is_directory(folder.path, error)) {
        reason = "cannot make the folder " + folder.path.string();
        return false;
    }
    // The samples go first, so an example with a sample's name is not copied.
    copy_missing(installed.samples, folder.path, folder.copied);
    copy_missing(installed.examples, folder.path, folder.copied);
    return true;
}

}  // namespace launcher
