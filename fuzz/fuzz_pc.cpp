/*
 * Gives the fuzz targets a machine driven by queued keys, and a folder of the process's own that
 * the machine sees as drive C:. A target usually empties the folder, writes its input there,
 * builds a FuzzPc, queues keys and runs the program's code. The file helpers, the drive mapping
 * and InPrivateFolder all take the path from private_folder(), which makes the folder at the first
 * call, so no separate set-up step is needed.
 */
#include "fuzz_pc.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/key_codes.h"

namespace fuzz {

void QueuedKeysFrontend::wait_for_key(pc::Machine& machine) {
    // The targets queue their keys before the code runs, so a wait on an empty queue would last
    // for ever; run_until_end turns this ending into status 3.
    if (!machine.keyboard.has_key()) pc::end_program(3);
}

// The machine is built with the frontend, so the class must declare frontend before machine.
FuzzPc::FuzzPc() : machine(pc::AdapterKind::VGA, frontend) {
    machine.dos.map_drive('C', private_folder());
    pc::install(&machine);
}

FuzzPc::~FuzzPc() {
    // Runs before the members are destroyed, so the installed pointer does not outlive the
    // machine. Two FuzzPc must not overlap: this installs null, not the earlier one.
    pc::install(nullptr);
}

void FuzzPc::type(std::string_view text) {
    for (char ch : text) {
        // A character without a key is skipped silently.
        if (auto key = pc::key_for_character(ch)) machine.keyboard.push_key(*key);
    }
}

void FuzzPc::press(std::string_view key_name) {
    if (auto key = pc::named_key(key_name)) machine.keyboard.push_key(*key);
}

std::string FuzzPc::row_text(int row, int page) const {
    std::string text;
    for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
        text.push_back(static_cast<char>(machine.video.cell(page, row, column).ch));
    }
    return text;
}

namespace {

// Kept in a plain array, so that the removal at exit still finds it.
char made_folder[4096] = {};

void remove_private_folder() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of an exit handler, which would
    // terminate the process.
    std::filesystem::remove_all(made_folder, ignored);
}

// A folder in memory where the host has one: every input is written, synced and
// read back there, and a disk would hold each execution up for milliseconds.
std::filesystem::path folder_parent() {
    constexpr const char* IN_MEMORY = "/dev/shm";
    std::error_code error;
    if (std::filesystem::is_directory(IN_MEMORY, error) && ::access(IN_MEMORY, W_OK | X_OK) == 0) return IN_MEMORY;
    return std::filesystem::temp_directory_path();
}

}  // namespace

const std::string& private_folder() {
    static const std::string folder = [] {
        std::string pattern = (folder_parent() / "sparn_fuzz_XXXXXX").string();
        // mkdtemp puts the final name into pattern itself. The size test leaves room for the
        // closing zero, which copy does not write: it is there because the array starts zeroed.
        if (pattern.size() >= sizeof made_folder || ::mkdtemp(pattern.data()) == nullptr) std::abort();
        pattern.copy(made_folder, pattern.size());
        // Registered before the string's own destructor, so it runs after the string is gone.
        std::atexit(remove_private_folder);
        return pattern;
    }();
    return folder;
}

void clear_private_folder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(private_folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

void write_private_file(std::string_view name, std::span<const uint8_t> bytes) {
    std::ofstream out(std::filesystem::path(private_folder()) / std::string(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool read_private_file(std::string_view name, Bytes& bytes) {
    std::ifstream in(std::filesystem::path(private_folder()) / std::string(name), std::ios::binary | std::ios::ate);
    if (!in) return false;
    // In one read: a byte at a time through an iterator cost a few per cent of a run.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file is a success with no bytes; a missing one returned earlier and left bytes as
    // they were.
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

std::vector<std::string> private_names() {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(private_folder(), ignored)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorted lists can be compared before and after a run.
    std::sort(names.begin(), names.end());
    return names;
}

InPrivateFolder::InPrivateFolder() : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(private_folder());
}

InPrivateFolder::~InPrivateFolder() {
    std::error_code ignored;
    // This may run while a ProgramEnd unwinds, when a second exception would terminate the
    // process.
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace fuzz
