// The emulated PC's settings from the command line: one table of the
// launcher's options, read by the one argument loop, from which the usage
// lines and --help are made too.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options/argument_loop.h"
#include "platform/common/snapshot_files.h"
#include "platform/video_adapter.h"

namespace launcher {

struct LaunchOptions {
    options::Command command = options::Command::RUN;
    bool headless = false;
    std::string keys_path;
    std::string dump_path;
    std::string png_path;
    pc::PictureShape png_shape = pc::PictureShape::SCREEN;
    bool png_shape_given = false;
    pc::AdapterKind adapter = pc::AdapterKind::VGA;
    std::string data_directory;
    std::vector<std::pair<char, std::string>> drives;
    std::string shell_command;
    bool square_pixels = false;
    bool fullscreen = false;
    std::string record_path;
    std::string play_path;
    double play_speed = 1.0;
    bool speed_given = false;
    // Where the user started sparn: the folder of the script's snapshots.
    std::filesystem::path start_folder;
};

// Reads the arguments after the program's name. False with a one-line error
// for a command line the launcher does not take; a run that asks for the help
// or the version is not checked further.
bool parse_launch_options(std::span<const std::string_view> args, LaunchOptions& launch, std::string& error);

// The usage lines, shown after a bad command line.
std::string launch_usage();

// The text of --help: the usage and every option.
std::string launch_help();

}  // namespace launcher
