/*
 * Drives a KeyRecorder the way a session does and compares the script file it leaves, byte for
 * byte, with the expected text. The recorder watches a VideoAdapter for the screen's contents and
 * taps a Keyboard for the keys, while snapshots are reported to it directly. Both links are made
 * before the first key, because what was on the screen when a key came decides the comment of its
 * line. Files have relative names, so each test makes its scratch directory first.
 */
#include "platform/common/key_recorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "support/scratch_directory.h"

namespace {

using pc::Key;
using pc::Keyboard;
using pc::KeyRecorder;
using pc::Lock;
using pc::VideoAdapter;

// Expected at the start of each recorded file. Both lines begin with '#', so the parser skips them
// on replay, and their length also sets the size limit in the test of a failing write.
const std::string HEADER =
    "# Recorded in the sparn window. Replay it with sparn --headless --keys FILE,\n"
    "# or show it in the window with sparn --play FILE.\n";

std::string text_of(const char* path) {
    auto bytes = test_support::read_file(path);
    return std::string(bytes.begin(), bytes.end());
}

// The column only counts up and never wraps, so the text has to fit in its row. The cast keeps
// characters above 127 from turning negative.
void write_text(VideoAdapter& video, int row, int column, std::string_view text, uint8_t attr) {
    for (char c : text) video.write_char(0, row, column++, static_cast<uint8_t>(c), attr);
}

// A menu of two items, the first highlighted in an attribute of its own.
void show_menu(VideoAdapter& video) {
    video.set_mode(3);
    video.scroll(0, 0, 0, 24, 79, 0, 0x1F);
    // Only the attribute tells the chosen item from the other: 0x1C here against 0x1F for the
    // rest. The recorded comment "# Load image." depends on that difference.
    write_text(video, 5, 10, "Load image.", 0x1C);
    write_text(video, 7, 10, "Save image.", 0x1F);
}

// Another screen: most cells change.
void show_dialog(VideoAdapter& video) {
    // Rows 2 to 20 and columns 2 to 77 are 19 x 76 = 1444 of the 2000 cells of an 80 x 25 screen.
    video.scroll(0, 2, 2, 20, 77, 0, 0x2E);
    write_text(video, 4, 5, "Name of the image:", 0x2E);
}

// Takes the key at once, as a program reading the keyboard would, so none is left waiting when the
// test changes the screen next.
void type(Keyboard& keyboard, Key key) {
    keyboard.push_key(key);
    keyboard.take_key();
}

TEST(KeyRecorder, WritesALinePerScreenWithTheChosenItemAsItsComment) {
    test_support::ScratchDirectory scratch;
    VideoAdapter video;
    show_menu(video);
    KeyRecorder recorder;
    recorder.watch(&video);
    Keyboard keyboard;
    keyboard.set_tap(&recorder);
    std::string message;
    ASSERT_TRUE(recorder.start("session.keys", message)) << message;

    // The key has to come before the screen changes: its line is named after the menu it was
    // pressed in, not after the dialog it opens.
    type(keyboard, Key{0x1C, 13});  // chooses "Load image."
    show_dialog(video);
    keyboard.push_toggle(Lock::CAPS);
    type(keyboard, Key{0x26, 'L'});
    type(keyboard, Key{0x1E, 'A'});
    recorder.snapshot("dialog", pc::PictureShape::SCREEN);
    // Only the line in hand is missing before the recording stops.
    EXPECT_EQ(text_of("session.keys"), HEADER + "<Enter>  # Load image.\n");
    // Stopping writes out the line in hand. L and A join into one word, and the shape token
    // precedes the first snapshot.
    recorder.stop();
    EXPECT_EQ(text_of("session.keys"), HEADER + "<Enter>  # Load image.\n{caps} LA {png-shape:screen} {snap:dialog}\n");
    EXPECT_FALSE(recorder.recording());
}

TEST(KeyRecorder, ARecordingStartedLaterBeginsWithTheKeysBeforeIt) {
    test_support::ScratchDirectory scratch;
    VideoAdapter video;
    show_menu(video);
    KeyRecorder recorder;
    recorder.watch(&video);
    Keyboard keyboard;
    keyboard.set_tap(&recorder);
    // The recorder is already tapped but has no file yet. Down leaves the menu as it is, so it
    // shares a line with Enter, and start() writes that line before its note.
    type(keyboard, Key{0x50, 0});
    type(keyboard, Key{0x1C, 13});
    show_dialog(video);
    std::string message;
    ASSERT_TRUE(recorder.start("later.keys", message)) << message;
    type(keyboard, Key{0x01, 27});
    recorder.stop();
    EXPECT_EQ(text_of("later.keys"), HEADER + "<Down> <Enter>  # Load image.\n" +
                                         "# The recording was started here; the keys above came before it.\n" +
                                         "<Esc>\n");
}

TEST(KeyRecorder, NotesTheShapeOfItsSnapshotsWhenItChanges) {
    test_support::ScratchDirectory scratch;
    VideoAdapter video;
    show_menu(video);
    KeyRecorder recorder;
    recorder.watch(&video);
    std::string message;
    ASSERT_TRUE(recorder.start("shots.keys", message)) << message;
    // The first snapshot states its shape, b repeats it and gets no token, and c and d each change
    // it: three shape tokens for four snapshots.
    recorder.snapshot("a", pc::PictureShape::MONITOR);
    recorder.snapshot("b", pc::PictureShape::MONITOR);
    recorder.snapshot("c", pc::PictureShape::SCREEN);
    recorder.snapshot("d", pc::PictureShape::MONITOR);
    recorder.stop();
    EXPECT_EQ(text_of("shots.keys"),
              HEADER + "{png-shape:4:3} {snap:a} {snap:b} {png-shape:screen} {snap:c} {png-shape:4:3} {snap:d}\n");
}

// The file-size limit of the process for as long as it lives; a write past it
// fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit is lowered, since the default action of SIGXFSZ ends the
        // process. The earlier handler is kept for the destructor.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers only the soft limit. With the hard limit unchanged, an unprivileged process can
        // raise the soft one again afterwards.
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // Comes after the limit is restored, so the signal stays ignored for as long as the low
        // limit holds.
        std::signal(SIGXFSZ, old_handler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
};

TEST(KeyRecorder, ARecordingThatCannotBeWrittenSaysSoAndKeepsWholeLines) {
    test_support::ScratchDirectory scratch;
    VideoAdapter video;
    show_menu(video);
    KeyRecorder recorder;
    recorder.watch(&video);
    Keyboard keyboard;
    keyboard.set_tap(&recorder);
    std::vector<std::string> reports;
    recorder.on_failure([&reports](const std::string& report) { reports.push_back(report); });
    {
        // Room for the header and two short lines: the third is cut by the limit.
        FileSizeLimit limit(HEADER.size() + 30);
        std::string message;
        ASSERT_TRUE(recorder.start("full.keys", message)) << message;
        type(keyboard, Key{0x1C, 13});  // chooses "Load image.": a line of 23 bytes
        show_dialog(video);
        type(keyboard, Key{0x50, 0});  // "<Down>": 7 bytes
        show_menu(video);
        type(keyboard, Key{0x1C, 13});  // 23 bytes more, past the limit
        show_dialog(video);
        // A key after the failed write must not bring a second report.
        type(keyboard, Key{0x50, 0});
    }
    // Asserted, because the next line reads reports[0].
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("cannot write full.keys (File too large)"), std::string::npos) << reports[0];
    EXPECT_FALSE(recorder.recording());
    // The session goes on, and the file keeps its whole lines, which replay.
    type(keyboard, Key{0x48, 0});
    // Stopping after the failure must add nothing: neither the Up key nor the rest of the cut line
    // may reach the file.
    recorder.stop();
    const std::string kept = text_of("full.keys");
    EXPECT_EQ(kept, HEADER + "<Enter>  # Load image.\n<Down>\n");
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    EXPECT_TRUE(pc::parse_key_script(kept, events, error)) << error.message;
}

TEST(KeyRecorder, NeverReplacesAFile) {
    test_support::ScratchDirectory scratch;
    test_support::write_file("kept.keys", {'x'});
    KeyRecorder recorder;
    std::string message;
    EXPECT_FALSE(recorder.start("kept.keys", message));
    EXPECT_NE(message.find("cannot make kept.keys"), std::string::npos) << message;
    // The old content shows that the refused start neither emptied the file nor added a header to
    // it.
    EXPECT_EQ(text_of("kept.keys"), "x");
    // A missing folder is a failure too.
    EXPECT_FALSE(recorder.start("no/such/folder/a.keys", message));
    EXPECT_FALSE(recorder.recording());
}

}  // namespace
