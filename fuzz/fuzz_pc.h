// The PC the fuzz targets run on: the real machine and DOS services, keys from
// a queue the target fills, and a private folder on drive C: for the files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Ends the program (status 3) when a key is wanted and none is queued.
class QueuedKeysFrontend : public pc::Frontend {
public:
    void present(pc::Machine&) override {}
    void wait_for_key(pc::Machine& machine) override;
    void bell(pc::Machine&) override {}
    void suspend(pc::Machine&) override {}
    void resume(pc::Machine&) override {}
};

// Installs itself as the PC for its lifetime; drive C: is the private folder.
class FuzzPc {
public:
    FuzzPc();
    ~FuzzPc();
    FuzzPc(const FuzzPc&) = delete;
    FuzzPc& operator=(const FuzzPc&) = delete;

    void type(std::string_view text);
    void press(std::string_view key_name);
    // The text of a row of a page, as code page 437 bytes.
    std::string row_text(int row, int page) const;

    QueuedKeysFrontend frontend;
    pc::Machine machine;
};

// The process's own temporary folder, in memory (/dev/shm) where the host has
// one (made once, emptied by clear_private_folder).
const std::string& private_folder();
void clear_private_folder();
void write_private_file(std::string_view name, std::span<const uint8_t> bytes);
// The bytes of a file of the private folder; false when there is none.
bool read_private_file(std::string_view name, Bytes& bytes);
// The names in the private folder, sorted.
std::vector<std::string> private_names();

// Makes the private folder the current one for its lifetime, for the commands
// that write fixed names in the current directory.
class InPrivateFolder {
public:
    InPrivateFolder();
    ~InPrivateFolder();
    InPrivateFolder(const InPrivateFolder&) = delete;
    InPrivateFolder& operator=(const InPrivateFolder&) = delete;

private:
    std::string previous_;
};

// Runs body; returns the program's end status, or -1000 when body returned.
template <class Body>
int run_until_end(Body&& body) {
    try {
        body();
    } catch (const pc::ProgramEnd& end) {
        return end.status;
    }
    return -1000;
}
inline constexpr int RETURNED = -1000;

}  // namespace fuzz
