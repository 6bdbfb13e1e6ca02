#include "image/file_stream.h"

#include <algorithm>

namespace image {

bool FileStream::read(std::span<uint8_t> bytes) {
    size_t got = 0;
    if (!read_failed_ && input_.read(bytes, got) != pc::DosError::NONE) read_failed_ = true;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), uint8_t{0});
    return got == bytes.size();
}

formats::FileResult stream_file(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                const std::function<void(FileStream&)>& body) {
    FileStream stream;
    if (dos.open(input_name, pc::OpenMode::READ, stream.input_) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    if (const formats::FileResult begun = begin_replacing(dos, output_name, stream.output_); !begun.done())
        return begun;
    stream.input_.set_buffer_size(STREAM_BUFFER_BYTES);
    stream.output_.file.set_buffer_size(STREAM_BUFFER_BYTES);

    body(stream);

    // The input is closed before the output may replace it.
    stream.input_.close();
    // A device error is not a short file: it must not replace the old output with zeros.
    if (stream.read_failed_) stream.output_.failed = true;
    const formats::FileResult finished = finish_replacing(stream.output_);
    if (stream.read_failed_) return formats::file_failure(formats::FileOutcome::READ_FAILED);
    return finished;
}

}  // namespace image
