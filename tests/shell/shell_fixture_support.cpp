/*
 * Prepares the disks and keys for the shell's tests and reads back what a run left on the screen.
 * A ShellPc is built first: its constructor writes the help file and points the machine at its two
 * directories. Keys are then queued with go_to and Menu::keys, and only after that is the program
 * or the menu run, because a run takes its keys from the queue. Once the run is over, the cell
 * readers inspect the video memory.
 */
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
#include "support/image_file.h"
#include "ui/help_pages.h"

namespace shell_test {

std::string help_line(int page, int line) {
    return "help page " + std::to_string(page) + " line " + std::to_string(line);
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
    test_support::write_file(file, test_support::image_file({.lines = lines, .line_length = pixels}, [](int l, int p) {
                                 return static_cast<uint8_t>((l * 7 + p * 3) & 255);
                             }));
}

// The members are initialised in the order the class declares them, so both scratch directories
// and the references to their paths exist before this body uses them.
ShellPc::ShellPc(pc::AdapterKind kind) : pc(kind) {
    write_help_file(data_directory / "sparn13.hlp");
    pc.machine.dos.set_data_directory(data_directory.string());
    pc.machine.dos.map_drive('A', drive_a.string());
}

ShellPc::~ShellPc() = default;

// The assignment happens only when the program returns; if the run ends in another way, status
// keeps the value the caller gave it.
int ShellPc::run_program(int& status) {
    return test_support::run_until_end([&] { status = shell::run_program(pc.machine); });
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
        // The first cell of an item stands for the whole item. A second highlighted item gives 0,
        // so a highlight left behind by a move does not pass as a valid one.
        if (pc.machine.video.cell(0, entry.row, entry.column).attr != shell::MENU_HIGHLIGHT_ATTR) continue;
        if (found != 0) return 0;
        found = item;
    }
    return found;
}

int Menu::run() {
    return test_support::run_until_end([&] { shell::main_menu(program, shell.pc.machine.dos); });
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
    // The items stand in two columns of eight. Item 11 takes one Right to reach item 9, then (11 -
    // 1) % 8 = 2 Downs; item 1 takes no key at all.
    for (int k = 1; k < (item - 1) % 8 + 1; ++k) keys.emplace_back("Down");
    return keys;
}

}  // namespace shell_test
