// The window frontend: the PC's screen in a desktop window, host keys as BIOS
// keys, the bell as a short tone. Only this folder sees SDL.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/script_event.h"
#include "platform/common/snapshot_files.h"
#include "platform/frontend.h"

namespace pc {

// A key script to play in the window.
struct WindowPlay {
    std::vector<ScriptEvent> events;
    std::vector<std::string> lines;  // the script's text, for the title
    std::string name;
    double speed = 1.0;  // 2 plays twice as fast
    // The shape of its snapshots' pictures, when the command line gives one;
    // otherwise the shape the script notes, else the raw screen's.
    std::optional<PictureShape> png_shape;
};

struct WindowOptions {
    bool square_pixels = false;  // otherwise the 4:3 picture of the original monitor
    bool fullscreen = false;
    std::string record_path;  // records the session from its start when not empty
    std::optional<WindowPlay> play;
    // Where a played script's snapshots go: the folder sparn was started in
    // (empty: the current directory).
    std::filesystem::path snapshot_folder;
};

class WindowFrontend : public Frontend {
public:
    WindowFrontend();
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Opens the window. Returns false, with the reason in message, when there is
    // no display to open it on.
    bool open(const WindowOptions& options, std::string& message);

    void present(Machine& machine) override;
    void wait_for_key(Machine& machine) override;
    void bell(Machine& machine) override;
    void suspend(Machine& machine) override;
    void resume(Machine& machine) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pc
