// DOS names over the host file system: drive letters, backslashes and names that
// match without regard to letter case, as on the original file system.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/dos.h"

namespace pc {

namespace {

bool path_exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry of directory that is name in some letter case, or empty. An exact match wins.
std::string find_ignoring_case(const std::string& directory, const std::string& name) {
    if (path_exists(directory + "/" + name)) return name;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return {};
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (same_ignoring_case(entry->d_name, name)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// Walks rest below base, taking each component in the letter case it has on disk.
// Components that do not exist yet are kept as given. A ".." takes back the
// component before it, as a name is read, never the host's link beneath it;
// one that would climb above base gives no path at all.
std::string resolve_below(std::string base, std::string_view rest) {
    std::vector<std::string> components;
    size_t at = 0;
    while (at <= rest.size()) {
        size_t end = rest.find('/', at);
        if (end == std::string_view::npos) end = rest.size();
        std::string component(rest.substr(at, end - at));
        at = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (components.empty()) return {};
            components.pop_back();
            continue;
        }
        components.push_back(std::move(component));
    }
    std::string path = std::move(base);
    bool exists = true;
    for (std::string& component : components) {
        if (exists) {
            std::string on_disk = find_ignoring_case(path, component);
            if (on_disk.empty()) {
                exists = false;
            } else {
                component = on_disk;
            }
        }
        path = join(path, component);
    }
    return path;
}

}  // namespace

// By default C: is the current directory of the process and no other letter is
// mapped; the launcher maps the letters its options name.
Dos::Dos() {
    drives_[2] = ".";
}

void Dos::map_drive(char letter, std::string host_directory) {
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    if (upper < 'A' || upper > 'Z') return;
    drives_[static_cast<size_t>(upper - 'A')] = std::move(host_directory);
}

void Dos::set_data_directory(std::string host_directory) {
    // Kept absolute, so that the names it gives stay valid whatever the current directory.
    if (!host_directory.empty()) {
        char resolved[PATH_MAX];
        if (::realpath(host_directory.c_str(), resolved) != nullptr) {
            host_directory = resolved;
        } else if (host_directory.front() != '/') {
            char cwd[PATH_MAX];
            if (::getcwd(cwd, sizeof cwd) != nullptr) host_directory = join(cwd, host_directory);
        }
    }
    data_directory_ = std::move(host_directory);
}

std::string Dos::data_file_name(std::string_view name) const {
    if (data_directory_.empty()) return std::string(name);
    std::string rest(name);
    for (char& c : rest) {
        if (c == '\\') c = '/';
    }
    return resolve_below(data_directory_, rest);
}

std::string Dos::host_path(std::string_view name) const {
    std::string base;
    std::string_view rest = name;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        base = drives_[static_cast<size_t>(std::toupper(static_cast<unsigned char>(name[0])) - 'A')];
        if (base.empty()) return {};
        rest = name.substr(2);
    } else if (!name.empty() && name.front() == '/') {
        // A host path, as data_file_name gives them.
        base = "/";
    } else {
        base = ".";
    }
    std::string converted(rest);
    for (char& c : converted) {
        if (c == '\\') c = '/';
    }
    return resolve_below(base, converted);
}

bool Dos::is_data_file(std::string_view name) const {
    if (data_directory_.empty() || !name.starts_with(data_directory_)) return false;
    const std::string_view rest = name.substr(data_directory_.size());
    if (rest.size() < 2 || rest.front() != '/') return false;
    // data_file_name takes its ".." back before it gives a name.
    return rest.find("/../") == std::string_view::npos && !rest.ends_with("/..");
}

bool Dos::file_exists(std::string_view name) const {
    if (!name_is_valid(name)) return false;
    const std::string path = host_path(name);
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace pc
