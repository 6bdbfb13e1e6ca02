// The frontend of headless runs: keys come from a parsed key script, and the
// screen leaves as text dumps and raw pictures.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/snapshot_files.h"
#include "platform/frontend.h"
#include "platform/headless/key_script.h"
#include "platform/headless/key_script_stream.h"

namespace pc {

class HeadlessFrontend : public Frontend {
public:
    // Empty paths mean no final dump or picture.
    HeadlessFrontend(std::vector<ScriptEvent> events, std::string dump_path, std::string png_path,
                     PictureShape shape = PictureShape::SCREEN);
    // Keys as they arrive from a script stream; a malformed part found on the way
    // ends the run like a file that could not be written (named as script_name).
    HeadlessFrontend(std::unique_ptr<KeyScriptStream> stream, std::string script_name, std::string dump_path,
                     std::string png_path, PictureShape shape = PictureShape::SCREEN);

    void present(Machine&) override {}
    // Feeds script events until one key is queued; with the script used up it
    // writes the final files and ends the program with status 3.
    void wait_for_key(Machine& machine) override;
    void bell(Machine&) override {}
    void suspend(Machine&) override {}
    void resume(Machine&) override {}

    // A snapshot NAME of the script writes NAME.txt and NAME.png under folder
    // (the folder the run started in; empty is the current directory). Its
    // picture takes shape when one is given, else the shape the script notes
    // with {png-shape:...}, else the final picture's.
    void set_snapshots(std::filesystem::path folder, std::optional<PictureShape> shape);

    // Writes the final dump and picture once; later calls do nothing. The
    // launcher calls it on every end of the program.
    void finish(const Machine& machine);
    // False when a snapshot or the final files could not be written, or the
    // script streamed in turned out malformed.
    bool files_ok() const { return files_ok_; }

private:
    void report_failure(const std::string& message);
    // The next event of the script; false when it has none left.
    bool next_event(ScriptEvent& event);

    std::vector<ScriptEvent> events_;
    size_t next_event_ = 0;
    std::unique_ptr<KeyScriptStream> stream_;
    std::string script_name_;
    std::string dump_path_;
    std::string png_path_;
    PictureShape shape_;
    std::filesystem::path snapshot_folder_;
    std::optional<PictureShape> snapshot_shape_given_;
    std::optional<PictureShape> script_shape_;
    bool finished_ = false;
    bool files_ok_ = true;
};

}  // namespace pc
