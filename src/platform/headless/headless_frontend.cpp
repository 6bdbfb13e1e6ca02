/*
 * Plays a key script into the keyboard of the machine. wait_for_key draws events through
 * next_event, from the parsed list or the stream, and acts on locks, shapes and snapshots until a
 * key is queued. When the events run out, finish writes the closing files before the program ends.
 * Failures met on the way go through report_failure, which clears the flag behind files_ok.
 */
#include "platform/headless/headless_frontend.h"

#include <cstdio>

#include "platform/common/snapshot_files.h"
#include "platform/machine.h"

namespace pc {

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptEvent> events, std::string dump_path, std::string png_path,
                                   PictureShape shape)
    : events_(std::move(events)), dump_path_(std::move(dump_path)), png_path_(std::move(png_path)), shape_(shape) {}

HeadlessFrontend::HeadlessFrontend(std::unique_ptr<KeyScriptStream> stream, std::string script_name,
                                   std::string dump_path, std::string png_path, PictureShape shape)
    : stream_(std::move(stream)),
      script_name_(std::move(script_name)),
      dump_path_(std::move(dump_path)),
      png_path_(std::move(png_path)),
      shape_(shape) {}

bool HeadlessFrontend::next_event(ScriptEvent& event) {
    if (next_event_ < events_.size()) {
        event = events_[next_event_++];
        return true;
    }
    if (!stream_) return false;
    ScriptError error;
    if (stream_->next(event, error)) return true;
    // next also returns false at the plain end of a script, with the message left empty, so only a
    // filled message counts as a failure.
    if (!error.message.empty()) {
        report_failure(script_name_ + ", line " + std::to_string(error.line) + ": " + error.message);
    }
    // With the stream gone, later calls return false at once and the error is not reported again.
    stream_.reset();
    return false;
}

void HeadlessFrontend::wait_for_key(Machine& machine) {
    // With a key already queued no event is used up, so a {snap:NAME} waits until the program has
    // taken the keys before it.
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
                const PictureShape shape = snapshot_shape_given_.value_or(script_shape_.value_or(shape_));
                std::string message;
                if (!write_named_snapshot(machine, snapshot_folder_, event.snap_name, shape, message)) {
                    report_failure(message);
                }
                break;
            }
            case ScriptEventKind::SHAPE:
                script_shape_ = event.shape;
                break;
        }
    }
}

void HeadlessFrontend::set_snapshots(std::filesystem::path folder, std::optional<PictureShape> shape) {
    snapshot_folder_ = std::move(folder);
    snapshot_shape_given_ = shape;
}

void HeadlessFrontend::finish(const Machine& machine) {
    if (finished_) return;
    // Set before the write, so a failed write is neither retried nor reported again.
    finished_ = true;
    std::string message;
    if (!write_snapshot(machine, dump_path_, png_path_, message, shape_)) report_failure(message);
}

void HeadlessFrontend::report_failure(const std::string& message) {
    files_ok_ = false;
    std::fprintf(stderr, "sparn: %s\n", message.c_str());
}

}  // namespace pc
