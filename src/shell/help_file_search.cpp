#include "shell/help_file_search.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/machine.h"
#include "ui/screen.h"

namespace shell {

namespace {

// The word typed is cut to this length; the rest of the name stays blank.
constexpr size_t MAX_TYPED_NAME = 30;
// DOS buffers a typed line of up to 127 characters.
constexpr size_t CONSOLE_LINE_LENGTH = 127;

bool locate(pc::Dos& dos, const std::string& name, std::string& dos_name) {
    if (name.empty()) return false;
    if (dos.file_exists(name)) {
        dos_name = name;
        return true;
    }
    const std::string in_data_directory = dos.data_file_name(name);
    if (!in_data_directory.empty() && dos.file_exists(in_data_directory)) {
        dos_name = in_data_directory;
        return true;
    }
    return false;
}

// The characters up to the first blank, at most 30 of them, blank-padded to the whole field.
void take_word(const std::string& line, image::HelpFileName& help_file_name) {
    const size_t end = std::min({line.find(' '), line.size(), MAX_TYPED_NAME});
    std::fill(help_file_name.begin(), help_file_name.end(), ' ');
    std::copy_n(line.begin(), end, help_file_name.begin());
}

}  // namespace

std::string trimmed_help_file_name(const image::HelpFileName& help_file_name) {
    std::string name(help_file_name.begin(), help_file_name.end());
    const size_t last = name.find_last_not_of(' ');
    name.resize(last == std::string::npos ? 0 : last + 1);
    return name;
}

void find_help_file(image::HelpFileName& help_file_name, std::string& dos_name, pc::Dos& dos) {
    while (!locate(dos, trimmed_help_file_name(help_file_name), dos_name)) {
        ui::set_video_mode(ui::MODE_TEXT);
        pc::console_write("\r\n");
        pc::console_write("Error: help file SPARN13.HLP not found\r\n");
        pc::console_write("\r\n");
        pc::console_write("Enter new file spec: ");
        std::string line;
        pc::console_read_line(line, CONSOLE_LINE_LENGTH);
        take_word(line, help_file_name);
    }
}

}  // namespace shell
