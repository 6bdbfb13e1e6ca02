#include "platform/common/key_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "display_facts/cp437.h"
#include "platform/common/utf8.h"

namespace pc {
namespace {

constexpr const char* HEADER =
    "# Recorded in the sparn window. Replay it with sparn --headless --keys FILE,\n"
    "# or show it in the window with sparn --play FILE.\n";
constexpr const char* STARTED_HERE = "# The recording was started here; the keys above came before it.\n";

// A text screen with more than this many cells changed is another screen, not
// the same one with a moved highlight or a typed field.
constexpr int NEW_SCREEN_CELLS = TEXT_ROWS * TEXT_COLUMNS / 10;

bool is_text_mode(int mode) {
    return (mode & 0x7F) == 3;
}

}  // namespace

KeyRecorder::~KeyRecorder() {
    stop();
}

bool KeyRecorder::start(const std::string& path, std::string& message) {
    stop();
    // Made new: a recording never replaces a file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = "cannot make " + path + ": " + std::strerror(errno);
        return false;
    }
    // The keys in hand end their line, so that the mark falls after them.
    if (!line_.empty()) end_line();
    fd_ = fd;
    path_ = path;
    written_bytes_ = 0;
    bool ok = write_line(HEADER);
    for (const std::string& line : lines_) ok = ok && write_line(line);
    if (!lines_.empty()) ok = ok && write_line(STARTED_HERE);
    if (!ok) {
        message = "cannot write " + path + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void KeyRecorder::stop() {
    if (fd_ < 0) return;
    // The line in hand ends the file, so it ends on the screen shown now.
    if (!line_.empty()) end_line();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool KeyRecorder::write_line(const std::string& line) {
    // One write a line, on disk before the next: whatever ends the program, the
    // file ends with a whole line.
    errno = 0;
    size_t done = 0;
    while (done < line.size()) {
        ssize_t wrote = ::write(fd_, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    if (done == line.size() && ::fdatasync(fd_) == 0) {
        written_bytes_ += static_cast<off_t>(line.size());
        return true;
    }
    // A full disk or a file-size limit may take part of the line: the file is
    // cut back to its last whole line, so that it still replays.
    const int error = errno == 0 ? ENOSPC : errno;
    (void)::ftruncate(fd_, written_bytes_);
    errno = error;
    return false;
}

void KeyRecorder::fail(const std::string& reason) {
    ::close(fd_);
    fd_ = -1;
    if (report_) {
        report_("cannot write " + path_ + " (" + reason + "); the recording stops after its last whole line");
    }
}

void KeyRecorder::take_screen(Screen& screen) const {
    screen.mode = video_->mode();
    screen.page = video_->display_page();
    screen.cells.clear();
    if (!is_text_mode(screen.mode)) return;
    screen.cells.reserve(TEXT_ROWS * TEXT_COLUMNS);
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            screen.cells.push_back(video_->cell(screen.page, row, column));
        }
    }
}

void KeyRecorder::begin_token() {
    if (video_ == nullptr) return;
    take_screen(now_);
    bool same = now_.mode == line_screen_.mode && now_.page == line_screen_.page;
    if (same && !now_.cells.empty()) {
        int changed = 0;
        for (size_t i = 0; i < now_.cells.size(); ++i) {
            changed += now_.cells[i].ch != line_screen_.cells[i].ch || now_.cells[i].attr != line_screen_.cells[i].attr;
        }
        same = changed <= NEW_SCREEN_CELLS;
    }
    if (same) return;
    if (!line_.empty()) end_line();
    std::swap(line_screen_, now_);
}

void KeyRecorder::end_line() {
    std::string line = line_.take(note_);
    note_.clear();
    lines_.push_back(line);
    // A full disk ends the recording, not the session.
    if (fd_ >= 0 && !write_line(line)) fail(std::strerror(errno));
}

void KeyRecorder::toggle_taken(Lock lock) {
    begin_token();
    line_.add_toggle(lock);
}

void KeyRecorder::key_taken(Key key) {
    begin_token();
    if (key.ch == 13 && note_.empty() && video_ != nullptr) note_ = highlighted_item(*video_);
    if (!line_.add_key(key)) {
        if (!note_.empty()) note_ += "; ";
        note_ += "a key no script can type was left out here";
    }
}

void KeyRecorder::snapshot(const std::string& name, std::optional<PictureShape> shape) {
    begin_token();
    // A replay writes the snapshots at the shape they were taken at.
    if (shape && noted_shape_ != shape) {
        line_.add_shape(*shape);
        noted_shape_ = shape;
    }
    line_.add_snap(name);
}

std::string highlighted_item(const VideoAdapter& video) {
    if (!is_text_mode(video.mode())) return "";
    const int page = video.display_page();
    struct Run {
        int cells = 0;
        int row = -1;
        int first = 0;
        int end = 0;
        bool one_run = true;
    };
    std::array<Run, 256> runs{};
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            Run& run = runs[video.cell(page, row, column).attr];
            if (run.cells == 0) {
                run.row = row;
                run.first = column;
            } else if (run.row != row || run.end != column) {
                run.one_run = false;
            }
            run.end = column + 1;
            ++run.cells;
        }
    }
    std::string item;
    int found = 0;
    for (int attr = 0; attr < 256; ++attr) {
        const Run& run = runs[static_cast<size_t>(attr)];
        if (run.cells == 0 || !run.one_run) continue;
        std::string text;
        for (int column = run.first; column < run.end; ++column) {
            uint8_t ch = video.cell(page, run.row, column).ch;
            append_utf8(ch == 0 ? U' ' : CP437_UNICODE[ch], text);
        }
        size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        item = text.substr(first, text.find_last_not_of(' ') - first + 1);
        ++found;
    }
    return found == 1 ? item : "";
}

}  // namespace pc
