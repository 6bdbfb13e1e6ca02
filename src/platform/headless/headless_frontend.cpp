#include "platform/headless/headless_frontend.h"

#include <cstdio>

#include "platform/common/png_writer.h"
#include "platform/headless/screen_dump.h"
#include "platform/machine.h"
#include "platform/renderer.h"

namespace pc {

bool write_snapshot(const Machine& machine, const std::string& dump_path, const std::string& png_path,
                    std::string& message) {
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
        if (!write_png_file(png_path, frame, std::nullopt)) {
            message = "cannot write " + png_path;
            return false;
        }
    }
    return true;
}

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptEvent> events, std::string dump_path, std::string png_path)
    : events_(std::move(events)), dump_path_(std::move(dump_path)), png_path_(std::move(png_path)) {}

HeadlessFrontend::HeadlessFrontend(std::unique_ptr<KeyScriptStream> stream, std::string script_name,
                                   std::string dump_path, std::string png_path)
    : stream_(std::move(stream)),
      script_name_(std::move(script_name)),
      dump_path_(std::move(dump_path)),
      png_path_(std::move(png_path)) {}

bool HeadlessFrontend::next_event(ScriptEvent& event) {
    if (next_event_ < events_.size()) {
        event = events_[next_event_++];
        return true;
    }
    if (!stream_) return false;
    ScriptError error;
    if (stream_->next(event, error)) return true;
    if (!error.message.empty()) {
        report_failure(script_name_ + ", line " + std::to_string(error.line) + ": " + error.message);
    }
    stream_.reset();
    return false;
}

void HeadlessFrontend::wait_for_key(Machine& machine) {
    while (!machine.keyboard.has_key()) {
        ScriptEvent event;
        if (!next_event(event)) {
            finish(machine);
            end_program(3);
        }
        switch (event.kind) {
            case ScriptEventKind::KEY:
                machine.keyboard.push_key(event.key);
                break;
            case ScriptEventKind::TOGGLE:
                machine.keyboard.push_toggle(event.lock);
                break;
            case ScriptEventKind::SNAP: {
                std::string message;
                if (!write_snapshot(machine, event.snap_name + ".txt", event.snap_name + ".png", message)) {
                    report_failure(message);
                }
                break;
            }
        }
    }
}

void HeadlessFrontend::finish(const Machine& machine) {
    if (finished_) return;
    finished_ = true;
    std::string message;
    if (!write_snapshot(machine, dump_path_, png_path_, message)) report_failure(message);
}

void HeadlessFrontend::report_failure(const std::string& message) {
    files_ok_ = false;
    std::fprintf(stderr, "sparn: %s\n", message.c_str());
}

}  // namespace pc
