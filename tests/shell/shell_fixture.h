// What the shell's tests share: a PC whose data directory holds a help file of
// recognisable lines, small image files on drive A:, and whole-program runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "image/shared_state.h"
#include "shell/main_menu.h"
#include "shell/program_state.h"
#include "support/scratch_directory.h"
#include "support/test_machine.h"

namespace shell_test {

// The text of line k (from 1) of help page p in the test's help file.
std::string help_line(int page, int line);

using test_support::ScratchDirectory;

// A help file of 665 records of 80 bytes: page lines read help_line(p, k).
void write_help_file(const std::filesystem::path& file);

// An image file with the 512-byte header; pixel (line, pixel) from 0 holds (line * 7 + pixel * 3) & 255.
void write_image_file(const std::filesystem::path& file, int lines, int pixels);

// The PC of a test with "sparn13.hlp" in its data directory and an empty
// drive A: for image files; both directories go with it.
class ShellPc {
public:
    explicit ShellPc(pc::AdapterKind kind = pc::AdapterKind::VGA);
    ~ShellPc();
    ShellPc(const ShellPc&) = delete;
    ShellPc& operator=(const ShellPc&) = delete;

    // Runs the whole program until it returns (status is then its result) or
    // ends; returns the end status, or RETURNED after a plain return.
    int run_program(int& status);
    int run_program();

    // Columns column ... column + length - 1 of a text row.
    std::string cells(int page, int row, int column, int length) const;
    // The text and attributes of a whole text page.
    std::string page_snapshot(int page) const;
    // The item (1-16) drawn in the highlight attribute on page 0, or 0 when none or several are.
    int highlighted_item() const;

    test_support::TestPc pc;

private:
    ScratchDirectory data_scratch_{ScratchDirectory::Current::STAY, "data"};
    ScratchDirectory drive_scratch_{ScratchDirectory::Current::STAY, "drive_a"};

public:
    const std::filesystem::path& data_directory = data_scratch_.path();
    const std::filesystem::path& drive_a = drive_scratch_.path();
};

// The main menu called on its own, with the program's variables.
class Menu {
public:
    explicit Menu(ShellPc& shell_pc) : shell(shell_pc) {}
    // Returns the end status, or test_support::RETURNED when the menu returned.
    int run();
    // An image in memory that is not on the screen; the parities differ, as after the loop's reset.
    void image_loaded_not_displayed();
    void image_on_screen();
    // Queues keys: one-character names are typed, longer ones are named keys.
    void keys(const std::vector<std::string>& names);

    ShellPc& shell;
    shell::ProgramState program;
    image::SharedState& s = program.state;
    image::ImageStore& store = program.store;
};

// The program's state, its store and the commands' records, fresh.
using Program = shell::ProgramState;

// The keys that move the highlight from item 1 to the item.
std::vector<std::string> go_to(int item);

}  // namespace shell_test
