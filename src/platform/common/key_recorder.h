// The recorder: every key and lock toggle the program takes, and the snapshots
// the user asked for, as a key script. A line holds the keys read on one screen,
// with the menu item chosen on it as a comment where the screen shows one.
// The recorder hears the whole session, so a recording started part-way still
// begins with the keys before it and replays from the program's start.
#pragma once

#include <string>
#include <vector>

#include "platform/common/key_script_writer.h"
#include "platform/keyboard.h"
#include "platform/video_adapter.h"

namespace pc {

class KeyRecorder : public KeyTap {
public:
    KeyRecorder() = default;
    ~KeyRecorder() override;
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    // The screen the keys are read on; until it is given, no line ends by itself.
    void watch(const VideoAdapter* video) { video_ = video; }

    // Writes the session so far to path and goes on writing, a line at a time,
    // each line whole on disk once written. Returns false with a message when
    // the file cannot be made.
    bool start(const std::string& path, std::string& message);
    // Writes the line in hand and closes the file.
    void stop();
    bool recording() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    void toggle_taken(Lock lock) override;
    void key_taken(Key key) override;
    // A snapshot named name was written of the screen shown now.
    void snapshot(const std::string& name);

private:
    struct Screen {
        int mode = -1;
        int page = -1;
        std::vector<TextCell> cells;
    };
    void begin_token();
    void end_line();
    void take_screen(Screen& screen) const;
    bool write_line(const std::string& line);

    const VideoAdapter* video_ = nullptr;
    int fd_ = -1;
    std::string path_;
    std::vector<std::string> lines_;  // the session's finished lines
    KeyScriptLine line_;
    std::string note_;
    Screen line_screen_;
    Screen now_;
};

// The text of the one highlighted item of a text screen: the only run of cells
// on one row in an attribute that appears nowhere else, trimmed. "" when the
// screen shows no such item.
std::string highlighted_item(const VideoAdapter& video);

}  // namespace pc
