/*
 * Runs a line filter over an image file and writes the result to another file. The three filters
 * differ only in the line operation they hand to one shared runner, which passes the header
 * through and then lets filter_lines pull and push lines through callbacks on the same stream. The
 * outcome comes back as a FileResult, which engine_message turns into text for the user.
 */
#include "filters/file_engines.h"

#include <string>

#include "engines/filter_ring.h"
#include "formats/file_layouts.h"
#include "image/file_stream.h"
#include "ui/progress_line.h"

namespace filters {

namespace {

// lines and pixels are used as given and not compared with the header that passes through here.
formats::FileResult run_engine(pc::Dos& dos, const LineOperation& operation, std::string_view input_name,
                               std::string_view output_name, int16_t lines, int16_t pixels) {
    return image::stream_file(dos, input_name, output_name, [&](image::FileStream& stream) {
        formats::FileHeaderBytes header{};
        // The header has to go through before filter_lines starts, since the line callbacks carry
        // on from the stream's current position.
        stream.read(header);
        stream.write(header);

        ui::ProgressLine progress_line("percentage of image filtered :   ");
        // The callbacks hold references to stream, progress_line and lines, so they may be used
        // only while this lambda runs.
        LineStreams streams{
            .read_line = [&](std::span<uint8_t> line) { stream.read(line); },
            .write_line = [&](std::span<const uint8_t> line) { stream.write(line); },
            .before_line = [&](int k) { progress_line.show(k, lines); },
            .keep_going = [&] { return stream.going(); },
        };
        filter_lines(operation, lines, pixels, streams);
    });
}

}  // namespace

formats::FileResult filter_3x3(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                               const Kernel& kernel, int16_t lines, int16_t pixels) {
    // Binds the kernel to give the four-span form of a line operation. It is held by reference, so
    // the kernel must outlive operation, a local of this call.
    const LineOperation operation = [&kernel](std::span<const uint8_t> above, std::span<const uint8_t> centre,
                                              std::span<const uint8_t> below, std::span<uint8_t> out) {
        kernel_line(kernel, above, centre, below, out);
    };
    return run_engine(dos, operation, input_name, output_name, lines, pixels);
}

formats::FileResult filter_median(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                  int16_t lines, int16_t pixels) {
    // median_line already has the form of a line operation and needs no wrapper; the converted
    // temporary lives until run_engine returns.
    return run_engine(dos, median_line, input_name, output_name, lines, pixels);
}

formats::FileResult filter_texture(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                   int16_t lines, int16_t pixels) {
    return run_engine(dos, texture_line, input_name, output_name, lines, pixels);
}

// The views refer to string literals, so they stay valid after result is gone.
std::string_view engine_message(const formats::FileResult& result) {
    switch (result.outcome) {
        case formats::FileOutcome::INPUT_OPEN_FAILED:
            return "open input file error";
        case formats::FileOutcome::OUTPUT_OPEN_FAILED:
            return "open output file error";
        case formats::FileOutcome::READ_FAILED:
            return "Read error - file not filtered !";
        case formats::FileOutcome::WRITE_FAILED:
            return "Write error - file not saved !";
        // These outcomes share the empty text, so success is to be read from the outcome and not
        // from an empty message.
        case formats::FileOutcome::DONE:
        case formats::FileOutcome::NO_SPACE:
        case formats::FileOutcome::FORMAT_REFUSED:
            break;
    }
    return "";
}

}  // namespace filters
