// "Add Constant." and "Convert.": the two file-to-file tools of the
// Miscellaneous menu. Each writes at most one new file.
#pragma once

namespace utils {

void add_constant_command();
void convert_command();

}  // namespace utils
