// The page's launcher: the PC with the web frontend, drive C: in the browser's
// storage (holding the samples at the first visit), and the system run on it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/machine.h"
#include "platform/web/page_drive.h"
#include "platform/web/web_frontend.h"
#include "shell/program.h"

namespace {

// The page mounts the browser's storage here, and the build packs these in.
constexpr const char* DRIVE_C = "/c";
constexpr const char* SAMPLES = "/samples";
constexpr const char* DATA = "/data";

// Each sample the drive lacks is copied in; a student's own file of the same
// name, kept from an earlier visit, stays.
void add_missing_samples() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(SAMPLES, error)) {
        const fs::path target = fs::path(DRIVE_C) / entry.path().filename();
        if (!fs::exists(target, error)) fs::copy_file(entry.path(), target, error);
        if (error)
            std::fprintf(stderr, "sparn: cannot copy %s to C: (%s)\n", entry.path().c_str(), error.message().c_str());
    }
}

}  // namespace

int main() {
    // Without the browser's storage the page says so itself, beside the drive.
    if (!pc::mount_page_drive(DRIVE_C)) std::fprintf(stderr, "sparn: C: lasts this visit only\n");
    add_missing_samples();
    pc::hand_drive_to_page(DRIVE_C);
    if (::chdir(DRIVE_C) != 0) std::perror("sparn: cannot change to C:");

    pc::WebFrontend frontend;
    pc::Machine machine(pc::AdapterKind::VGA, frontend);
    machine.dos.map_drive('C', DRIVE_C);
    machine.dos.set_data_directory(DATA);
    // There is no terminal behind the page: commands get no input.
    machine.interpreter.detached = true;

    const int status = shell::run_on_machine(machine);
    frontend.program_ended(machine, status);
    return status;
}
