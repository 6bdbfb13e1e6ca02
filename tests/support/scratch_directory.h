// A fresh directory per test, and the files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

using Bytes = std::vector<uint8_t>;

// A new empty directory, named after the running test and its purpose; each is
// new, so tests of one process, and several directories of one test, never
// share one. ENTER makes it the current directory for the object's lifetime.
// It is removed afterwards, but kept (and named on standard error) after a
// failing test, to be looked at.
class ScratchDirectory {
public:
    enum class Current { ENTER, STAY };

    explicit ScratchDirectory(Current current = Current::ENTER, std::string_view purpose = "scratch");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // The names in the directory, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
    std::optional<std::filesystem::path> previous_;
};

void write_file(const std::filesystem::path& name, const Bytes& bytes);
Bytes read_file(const std::filesystem::path& name);
// The names in directory, sorted.
std::vector<std::string> directory_names(const std::filesystem::path& directory = ".");

}  // namespace test_support
