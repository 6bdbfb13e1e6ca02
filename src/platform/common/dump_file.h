// The text dump of the screen as a file of its own, the same from every
// frontend: the --dump file of a headless run, the page's snapshots.
#pragma once

#include <string>

namespace pc {

class Machine;

// Writes the dump to path; false when it cannot be written.
bool write_dump_file(const Machine& machine, const std::string& path);

}  // namespace pc
