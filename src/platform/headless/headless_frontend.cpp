#include "platform/headless/headless_frontend.h"

#include <cstdio>

#include "platform/common/snapshot_files.h"
#include "platform/machine.h"

namespace pc {

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptEvent> events, std::string dump_path, std::string png_path)
    : events_(std::move(events)), dump_path_(std::move(dump_path)), png_path_(std::move(png_path)) {}

void HeadlessFrontend::wait_for_key(Machine& machine) {
    while (!machine.keyboard.has_key()) {
        if (next_event_ >= events_.size()) {
            finish(machine);
            end_program(3);
        }
        const ScriptEvent& event = events_[next_event_++];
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
