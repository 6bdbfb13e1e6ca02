#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "shell/main_menu.h"
#include "shell/menu_items.h"
#include "shell/program.h"
#include "shell/shell_fixture.h"
#include "ui/help_pages.h"

namespace shell_test {

std::string help_line(int page, int line) {
    return "help page " + std::to_string(page) + " line " + std::to_string(line);
}

std::filesystem::path fresh_directory(std::string_view purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "shell_" + std::to_string(::getpid()) + "_" + std::string(purpose);
    if (info != nullptr) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // A test may hold several PCs at once: each gets a directory of its own.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (name + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
    return pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void write_help_file(const std::filesystem::path& file) {
    std::string bytes;
    for (int record = 1; record <= ui::HELP_RECORDS; ++record) {
        std::string text = "not shown";
        for (int page = 1; page <= ui::HELP_PAGES; ++page) {
            const ui::HelpPageRange range = ui::HELP_PAGE_TABLE[static_cast<size_t>(page - 1)];
            if (record >= range.first && record <= range.last) text = help_line(page, record - range.first + 1);
        }
        text.resize(ui::HELP_RECORD_BYTES, ' ');
        bytes += text;
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

void write_image_file(const std::filesystem::path& file, int lines, int pixels) {
    std::vector<uint8_t> bytes(512, 0);
    bytes[0] = 0x19;
    bytes[1] = 0xF2;
    bytes[2] = 0x18;
    bytes[3] = 0xFB;
    bytes[4] = static_cast<uint8_t>(lines & 0xFF);
    bytes[5] = static_cast<uint8_t>(lines >> 8);
    bytes[6] = static_cast<uint8_t>(pixels & 0xFF);
    bytes[7] = static_cast<uint8_t>(pixels >> 8);
    for (int line = 0; line < lines; ++line) {
        for (int pixel = 0; pixel < pixels; ++pixel)
            bytes.push_back(static_cast<uint8_t>((line * 7 + pixel * 3) & 255));
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ShellPc::ShellPc(pc::AdapterKind kind)
    : pc(kind), data_directory(fresh_directory("data")), drive_a(fresh_directory("drive_a")) {
    write_help_file(data_directory / "sparn13.hlp");
    pc.machine.dos.set_data_directory(data_directory.string());
    pc.machine.dos.map_drive('A', drive_a.string());
}

ShellPc::~ShellPc() {
    std::error_code ignored;
    std::filesystem::remove_all(data_directory, ignored);
    std::filesystem::remove_all(drive_a, ignored);
}

int ShellPc::run_program(int& status) {
    return test_support::run_until_end([&] { status = shell::run_program(); });
}

int ShellPc::run_program() {
    int status = 0;
    return run_program(status);
}

std::string ShellPc::cells(int page, int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
        text.push_back(static_cast<char>(pc.machine.video.cell(page, row, c).ch));
    return text;
}

std::string ShellPc::page_snapshot(int page) const {
    std::string snapshot;
    for (int row = 0; row < pc::TEXT_ROWS; ++row) {
        for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
            const pc::TextCell& cell = pc.machine.video.cell(page, row, column);
            snapshot.push_back(static_cast<char>(cell.ch));
            snapshot.push_back(static_cast<char>(cell.attr));
        }
    }
    return snapshot;
}

int ShellPc::highlighted_item() const {
    int found = 0;
    for (int item = 1; item <= 16; ++item) {
        const shell::MenuItem& entry = shell::MENU_ITEMS[static_cast<size_t>(item - 1)];
        if (pc.machine.video.cell(0, entry.row, entry.column).attr != shell::MENU_HIGHLIGHT_ATTR) continue;
        if (found != 0) return 0;
        found = item;
    }
    return found;
}

int Menu::run() {
    return test_support::run_until_end([&] { shell::main_menu(items); });
}

void Menu::image_loaded_not_displayed() {
    s.image.image_loaded = true;
    s.image.image_displayed = false;
}

void Menu::image_on_screen() {
    s.image.image_loaded = true;
    s.image.image_displayed = true;
}

void Menu::keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.size() == 1) {
            shell.pc.type(name);
        } else {
            shell.pc.press(name);
        }
    }
}

std::vector<std::string> go_to(int item) {
    std::vector<std::string> keys;
    if (item > 8) keys.emplace_back("Right");
    for (int k = 1; k < (item - 1) % 8 + 1; ++k) keys.emplace_back("Down");
    return keys;
}

}  // namespace shell_test
