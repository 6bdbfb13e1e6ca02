#include "platform/common/snapshot_files.h"

#include <cstdio>

#include "platform/common/monitor_shape.h"
#include "platform/common/png_writer.h"
#include "platform/common/screen_dump.h"
#include "platform/machine.h"
#include "platform/renderer.h"

namespace pc {

bool write_snapshot(const Machine& machine, const std::string& dump_path, const std::string& png_path,
                    std::string& message, PictureShape shape) {
    if (!dump_path.empty()) {
        std::string dump;
        format_screen_dump(machine, dump);
        std::FILE* file = std::fopen(dump_path.c_str(), "wb");
        bool ok = file != nullptr && std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
        if (file != nullptr) ok = std::fclose(file) == 0 && ok;
        if (!ok) {
            message = "cannot write " + dump_path;
            return false;
        }
    }
    if (!png_path.empty()) {
        // The picture is taken in the blink phase that shows blinking text and the
        // cursor, so the same screen always gives the same file.
        Frame frame;
        render_frame(machine.video, true, frame);
        if (shape == PictureShape::MONITOR) frame = monitor_shaped(frame);
        if (!write_png_file(png_path, frame, std::nullopt)) {
            message = "cannot write " + png_path;
            return false;
        }
    }
    return true;
}

}  // namespace pc
