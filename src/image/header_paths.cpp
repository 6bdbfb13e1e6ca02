// The two ways into an image file: the 512-byte header inside NAME.dat, or the
// text header NAME.hdr beside the lines in NAME.DAT.
#include <cstdint>

#include "image/file_names.h"
#include "image/image_reader.h"
#include "image/image_store.h"
#include "image/load_steps.h"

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

void read_embedded_header(pc::Dos& dos, const std::string& name, bool whole_image, const HeaderText& header_text,
                          ImageFilePlan& plan, HeaderOutcome& outcome) {
    plan.data_name = name;
    plan.embedded = true;
    plan.header_text = header_text;
    outcome = HeaderOutcome::REFUSED;
    // A header the file does not hold whole, or cannot give, is refused like a wrong one.
    if (!read_file_header(dos, name, formats::FILE_HEADER_BYTES, plan.shape, plan.header_text).done()) return;
    if (shape_acceptable(plan.shape, whole_image)) outcome = HeaderOutcome::ACCEPTED;
}

void read_separate_header_file(pc::Dos& dos, const std::string& name, bool whole_image, const HeaderText& header_text,
                               ImageFilePlan& plan, HeaderOutcome& outcome) {
    plan.embedded = false;
    plan.header_text = header_text;
    std::string header_name = name;
    change_extension(header_name, ".hdr");
    formats::SeparateHeaderLine values;
    const formats::FileResult first_line = read_separate_header(dos, header_name, values);
    // A first line that is not four numbers (an empty file too) starts the dialog again.
    if (first_line.outcome == formats::FileOutcome::FORMAT_REFUSED) {
        outcome = HeaderOutcome::RESTART;
        return;
    }
    if (!first_line.done()) {
        outcome = HeaderOutcome::OPEN_FAILED;
        return;
    }
    plan.shape = values.shape;
    if (!read_header_text(dos, header_name, plan.header_text, false).done()) {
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
    outcome = dos.open(plan.data_name, pc::OpenMode::READ, data) == pc::DosError::NONE ? HeaderOutcome::ACCEPTED
                                                                                       : HeaderOutcome::OPEN_FAILED;
}

}  // namespace image::load_steps
