// The recorder: every key and lock toggle the program takes, and the snapshots
// the user asked for, as a key script. A line holds the keys read on one screen,
// with the menu item chosen on it as a comment where the screen shows one.
// The recorder hears the whole session, so a recording started part-way still
// begins with the keys before it and replays from the program's start.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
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
    // the file cannot be made or its start cannot be written.
    bool start(const std::string& path, std::string& message);
    // Called with the reason when a line cannot be written (a full disk, a
    // file-size limit): the recording ends there, its file holding whole lines
    // only, and the session goes on.
    void on_failure(std::function<void(const std::string&)> report) { report_ = std::move(report); }
    // Writes the line in hand and closes the file.
    void stop();
    bool recording() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    void toggle_taken(Lock lock) override;
    void key_taken(Key key) override;
    // A snapshot named name was written of the screen shown now, its picture at
    // shape; a shape other than the last one noted is noted before it. Without
    // a shape nothing is noted.
    void snapshot(const std::string& name, std::optional<PictureShape> shape = std::nullopt);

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
    // Ends the recording after a line that could not be written.
    void fail(const std::string& reason);

    const VideoAdapter* video_ = nullptr;
    int fd_ = -1;
    std::string path_;
    // The bytes of whole lines in the file.
    off_t written_bytes_ = 0;
    std::optional<PictureShape> noted_shape_;
    std::function<void(const std::string&)> report_;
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
