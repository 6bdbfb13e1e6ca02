#include "filters/file_engines.h"

#include <algorithm>
#include <array>
#include <string>

#include "filters/filter_ring.h"
#include "formats/file_layouts.h"
#include "image/image_writer.h"
#include "platform/machine.h"
#include "ui/progress_line.h"

namespace filters {

namespace {

constexpr std::string_view PROGRESS_TEMPLATE = "percentage of image filtered :   ";

// Reads into bytes; what the file lacks reads as 0. A device error is remembered.
void read_or_zero(pc::DosFile& file, std::span<uint8_t> bytes, bool& failed) {
    size_t got = 0;
    if (!failed && file.read(bytes, got) != pc::DosError::NONE) failed = true;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), uint8_t{0});
}

void run_engine(const LineOperation& operation, std::string_view input_name, std::string_view output_name,
                int16_t lines, int16_t pixels, EngineResult& result) {
    pc::Dos& dos = pc::machine().dos;
    pc::DosFile input;
    if (dos.open(input_name, pc::OpenMode::READ, input) != pc::DosError::NONE) {
        result = EngineResult::OPEN_INPUT_FAILED;
        return;
    }
    image::ReplacingFile output;
    image::WriteResult written = image::WriteResult::WRITTEN;
    image::begin_replacing(output_name, output, written);
    if (written != image::WriteResult::WRITTEN) {
        result = EngineResult::OPEN_OUTPUT_FAILED;
        return;
    }
    // The default small buffers alone would triple the time of a pass.
    input.set_buffer_size(STREAM_BUFFER_BYTES);
    output.file.set_buffer_size(STREAM_BUFFER_BYTES);

    bool read_failed = false;
    formats::FileHeaderBytes header{};
    read_or_zero(input, header, read_failed);
    image::write_bytes(output, header);

    std::string progress(PROGRESS_TEMPLATE);
    int shown = -1;
    LineStreams streams{
        .read_line = [&](std::span<uint8_t> line) { read_or_zero(input, line, read_failed); },
        .write_line = [&](std::span<const uint8_t> line) { image::write_bytes(output, line); },
        .before_line =
            [&](int k) {
                // The same text again changes nothing on the screen.
                const int percentage = progress_percentage(k, lines);
                if (percentage == shown) return;
                shown = percentage;
                progress.resize(PROGRESS_TEMPLATE.size());
                progress += std::to_string(percentage);
                ui::show_progress(progress);
            },
        .keep_going = [&] { return !output.failed && !read_failed; },
    };
    filter_lines(operation, lines, pixels, streams);

    // The input is closed before the output may replace it.
    input.close();
    if (read_failed) {
        output.failed = true;
        image::finish_replacing(output, written);
        result = EngineResult::READ_FAILED;
        return;
    }
    image::finish_replacing(output, written);
    result = written == image::WriteResult::WRITTEN ? EngineResult::FILTERED : EngineResult::WRITE_FAILED;
}

}  // namespace

void filter_3x3(std::string_view input_name, std::string_view output_name, const Kernel& kernel, int16_t lines,
                int16_t pixels, EngineResult& result) {
    const LineOperation operation = [&kernel](std::span<const uint8_t> above, std::span<const uint8_t> centre,
                                              std::span<const uint8_t> below, std::span<uint8_t> out) {
        kernel_line(kernel, above, centre, below, out);
    };
    run_engine(operation, input_name, output_name, lines, pixels, result);
}

void filter_median(std::string_view input_name, std::string_view output_name, int16_t lines, int16_t pixels,
                   EngineResult& result) {
    run_engine(median_line, input_name, output_name, lines, pixels, result);
}

void filter_texture(std::string_view input_name, std::string_view output_name, int16_t lines, int16_t pixels,
                    EngineResult& result) {
    run_engine(texture_line, input_name, output_name, lines, pixels, result);
}

std::string_view engine_message(EngineResult result) {
    switch (result) {
        case EngineResult::OPEN_INPUT_FAILED:
            return "open input file error";
        case EngineResult::OPEN_OUTPUT_FAILED:
            return "open output file error";
        case EngineResult::READ_FAILED:
            return "Read error - file not filtered !";
        case EngineResult::WRITE_FAILED:
            return "Write error - file not saved !";
        case EngineResult::FILTERED:
            break;
    }
    return "";
}

}  // namespace filters
