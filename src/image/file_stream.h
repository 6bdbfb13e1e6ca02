// The one way a file job streams an image file into a new one: the input
// opened, the new file begun beside its target, the body's reads and writes,
// the input closed, and the new file renamed over the target only when every
// byte was read and written. An input that is the output itself is read whole
// before it is replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "formats/file_result.h"
#include "image/image_writer.h"
#include "platform/dos.h"

namespace image {

// Both files are read and written through buffers of this size: the default
// small ones alone would triple the time of a pass.
inline constexpr size_t STREAM_BUFFER_BYTES = 1 << 20;

class FileStream {
public:
    // Fills bytes from the input; what the file lacks reads as 0. False when
    // the input gave fewer bytes. A device error is remembered and ends the job.
    bool read(std::span<uint8_t> bytes);
    void write(std::span<const uint8_t> bytes) { write_bytes(output_, bytes); }
    // No read or write has failed yet.
    bool going() const { return !read_failed_ && !output_.failed; }

private:
    friend formats::FileResult stream_file(pc::Dos&, std::string_view, std::string_view,
                                           const std::function<void(FileStream&)>&);
    pc::DosFile input_;
    ReplacingFile output_;
    bool read_failed_ = false;
};

// INPUT_OPEN_FAILED, OUTPUT_OPEN_FAILED, READ_FAILED (the device refused a read;
// the new file is not made), WRITE_FAILED, or DONE.
formats::FileResult stream_file(pc::Dos& dos, std::string_view input_name, std::string_view output_name,
                                const std::function<void(FileStream&)>& body);

}  // namespace image
