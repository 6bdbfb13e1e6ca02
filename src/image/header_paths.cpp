// The two ways into an image file: the 512-byte header inside NAME.dat, or the
// text header NAME.hdr beside the lines in NAME.DAT.
#include <cstdint>

#include "image/file_names.h"
#include "image/image_reader.h"
#include "image/image_store.h"
#include "image/load_steps.h"
#include "platform/machine.h"

namespace image::load_steps {

namespace {

// The size rules both paths share. An image without a line or a pixel is refused
// as well: loading it would only throw the image in memory away.
bool shape_acceptable(const formats::ImageFileShape& shape, bool whole_image) {
    if (shape.line_length > formats::MAX_FILE_LINE_BYTES || shape.line_count < 0 || shape.line_length < 0) return false;
    if (whole_image && (shape.line_length > MAX_PIXELS || shape.line_count > MAX_LINES)) return false;
    return shape.line_count >= 1 && shape.line_count <= INT16_MAX && formats::usable_pixels(shape) >= 1;
}

}  // namespace

void read_embedded_header(const std::string& name, bool whole_image, const HeaderText& header_text, ImageFilePlan& plan,
                          HeaderOutcome& outcome) {
    plan.data_name = name;
    plan.embedded = true;
    plan.header_text = header_text;
    outcome = HeaderOutcome::REFUSED;
    pc::DosFile file;
    if (pc::machine().dos.open(name, pc::OpenMode::READ, file) != pc::DosError::NONE) return;
    formats::FileHeaderBytes bytes{};
    size_t got = 0;
    if (file.read(bytes, got) != pc::DosError::NONE || got < bytes.size()) return;
    file.close();
    if (!formats::parse_file_header(bytes, plan.shape, plan.header_text)) return;
    if (shape_acceptable(plan.shape, whole_image)) outcome = HeaderOutcome::ACCEPTED;
}

void read_separate_header_file(const std::string& name, bool whole_image, const HeaderText& header_text,
                               ImageFilePlan& plan, HeaderOutcome& outcome) {
    plan.embedded = false;
    plan.header_text = header_text;
    std::string header_name = name;
    change_extension(header_name, ".hdr");
    formats::SeparateHeaderLine values;
    bool read = false;
    pc::DosError error = pc::DosError::NONE;
    read_separate_header(header_name, values, read, error);
    if (error != pc::DosError::NONE) {
        outcome = HeaderOutcome::OPEN_FAILED;
        return;
    }
    // A first line that is not four numbers (an empty file too) starts the dialog again.
    if (!read) {
        outcome = HeaderOutcome::RESTART;
        return;
    }
    plan.shape = values.shape;
    read_header_text(header_name, plan.header_text, false, error);
    if (error != pc::DosError::NONE) {
        outcome = HeaderOutcome::OPEN_FAILED;
        return;
    }
    plan.data_name = name;
    change_extension(plan.data_name, EXT_SEPARATE_DATA);
    if (!shape_acceptable(plan.shape, whole_image)) {
        outcome = HeaderOutcome::REFUSED;
        return;
    }
    // Found out now rather than after the form: without its lines the header is no use.
    pc::DosFile data;
    outcome = pc::machine().dos.open(plan.data_name, pc::OpenMode::READ, data) == pc::DosError::NONE
                  ? HeaderOutcome::ACCEPTED
                  : HeaderOutcome::OPEN_FAILED;
}

}  // namespace image::load_steps
