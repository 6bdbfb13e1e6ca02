/*
 * Turns the machine's screen into a text dump, a PNG or both. There are two ways in:
 * write_snapshot takes paths from its caller and writes them directly, while write_named_snapshot
 * takes a name from a script and checks it twice, first as text and then as a real folder with
 * links resolved. Only after both checks does it replace the files, the dump before the picture.
 */
#include "platform/common/snapshot_files.h"

#include <span>
#include <vector>

#include "platform/common/dump_file.h"
#include "platform/common/monitor_shape.h"
#include "platform/common/png_writer.h"
#include "platform/common/replaced_file.h"
#include "platform/common/screen_dump.h"
#include "platform/machine.h"
#include "platform/renderer.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

// The picture is taken in the blink phase that shows blinking text and the
// cursor, so the same screen always gives the same file.
Frame snapshot_frame(const Machine& machine, PictureShape shape) {
    Frame frame;
    render_frame(machine.video, true, frame);
    if (shape == PictureShape::MONITOR) frame = monitor_shaped(frame);
    return frame;
}

// The text dump replacing path whole; false with the host's reason.
bool replace_dump_file(const Machine& machine, const fs::path& path, std::string& reason) {
    std::string dump;
    format_screen_dump(machine, dump);
    return replace_file(path, std::span(reinterpret_cast<const uint8_t*>(dump.data()), dump.size()), reason);
}

// Whether the folder of path lies in folder or below it, once every link on
// the way is followed; false with the host's reason when it cannot be found.
bool lies_under(const fs::path& path, const fs::path& folder, std::string& reason) {
    std::error_code error;
    // canonical fails on a folder that does not exist, so a name such as "a/b" needs the folder
    // "a" to be there already.
    const fs::path real_parent = fs::canonical(path.parent_path(), error);
    // Skipped when the first lookup failed, since a second call would overwrite its error.
    const fs::path real_folder = error ? fs::path() : fs::canonical(folder, error);
    if (error) {
        reason = error.message();
        return false;
    }
    auto f = real_folder.begin();
    auto p = real_parent.begin();
    // Compared part by part, not as strings: "/runs" begins with "/run" as text but is not below
    // it. The end of the parent is tested before p is read.
    for (; f != real_folder.end(); ++f, ++p) {
        if (p == real_parent.end() || *f != *p) {
            reason = "its folder lies outside the folder of the run";
            return false;
        }
    }
    return true;
}

}  // namespace

bool is_plain_snapshot_name(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: "a/" leaves start at 2, equal to the size, and the
    // empty part found there refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and be
            // refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        }
        start = end + 1;
    }
    return true;
}

bool write_snapshot(const Machine& machine, const std::string& dump_path, const std::string& png_path,
                    std::string& message, PictureShape shape) {
    if (!dump_path.empty() && !write_dump_file(machine, dump_path)) {
        message = "cannot write " + dump_path;
        return false;
    }
    if (!png_path.empty()) {
        if (!write_png_file(png_path, snapshot_frame(machine, shape), std::nullopt)) {
            message = "cannot write " + png_path;
            return false;
        }
    }
    return true;
}

bool replace_with_dump(const Machine& machine, const fs::path& path, std::string& message) {
    std::string reason;
    if (replace_dump_file(machine, path, reason)) return true;
    message = "cannot write " + path.string() + " (" + reason + ")";
    return false;
}

bool write_named_snapshot(const Machine& machine, const fs::path& folder, std::string_view name, PictureShape shape,
                          std::string& message) {
    const std::string shown(name);
    if (!is_plain_snapshot_name(name)) {
        message = "cannot write the snapshot " + shown + ": not a plain name in the folder of the run";
        return false;
    }
    // An empty folder would leave "name.txt" without a parent path, which canonical cannot
    // resolve.
    const fs::path run_folder = folder.empty() ? fs::path(".") : folder;
    const fs::path base = run_folder / shown;
    // concat keeps dots in the name: "a.b" becomes "a.b.txt", where replacing the extension would
    // give "a.txt".
    const fs::path dump_path = fs::path(base).concat(".txt");
    const fs::path png_path = fs::path(base).concat(".png");
    std::string reason;
    // The picture has the same parent folder, so one check covers both files.
    if (!lies_under(dump_path, run_folder, reason)) {
        message = "cannot write " + shown + ".txt (" + reason + ")";
        return false;
    }
    if (!replace_dump_file(machine, dump_path, reason)) {
        message = "cannot write " + shown + ".txt (" + reason + ")";
        return false;
    }
    std::vector<uint8_t> png;
    // Encoded in memory first, so that replace_file gets the whole picture at once.
    encode_png(snapshot_frame(machine, shape), std::nullopt, png);
    if (!replace_file(png_path, png, reason)) {
        message = "cannot write " + shown + ".png (" + reason + ")";
        return false;
    }
    return true;
}

}  // namespace pc
