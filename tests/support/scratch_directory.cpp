/*
 * Makes a uniquely named directory under the system's temporary directory, enters it on request,
 * and offers binary helpers to write, read and list files. The constructor records its outcome in
 * path_ and previous_, which the destructor reads: an empty path_ means there is nothing to
 * remove, a set previous_ is the way back.
 */
#include "support/scratch_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace test_support {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(Current current, std::string_view purpose) {
    std::string name = "sparn_" + std::to_string(::getpid()) + "_" + std::string(purpose);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    }
    // Parameterized tests have slashes in their names; left in, they would ask mkdtemp for a child
    // of a directory that does not exist.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::string pattern = (fs::temp_directory_path() / (name + "_XXXXXX")).string();
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch directory " << pattern << ": " << std::strerror(errno);
        return;
    }
    path_ = pattern;
    if (current == Current::ENTER) {
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // Step out before the removal; the error_code overloads keep the destructor from throwing.
    if (previous_) fs::current_path(*previous_, ignored);
    if (path_.empty()) return;
    if (::testing::Test::HasFailure()) {
        std::cerr << "scratch directory kept: " << path_.string() << "\n";
        return;
    }
    // A test may have taken its own rights away to make a write fail.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDirectory::names() const {
    return directory_names(path_);
}

void write_file(const fs::path& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes read_file(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened reads as empty.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> directory_names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
