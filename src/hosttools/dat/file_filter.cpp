/*
 * Streams an image file through a filter, line by line, into a temporary file that replaces the
 * output at the end. run_file_filter first reads the input's sidecar, and an input with no-data
 * goes whole to run_valid_file_filter instead. Otherwise it checks the header, gives it a new
 * text, readies the sidecar and lets run_filter_course pull and push lines through callbacks.
 * These share two flags, short_input and write_failed, which stop the course early and are judged
 * after it. Only a fully written and closed file is committed, together with its sidecar.
 */
#include "hosttools/dat/file_filter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engines/filter_ring.h"
#include "formats/file_layouts.h"
#include "hosttools/dat/engine_provenance.h"
#include "hosttools/dat/filter_quantity.h"
#include "hosttools/dat/valid_file_filter.h"
#include "hosttools/files/dat_image.h"
#include "hosttools/files/file_replacement.h"
#include "hosttools/files/image_sidecar.h"

namespace hosttools {

namespace {

// unique_ptr calls this only for a stream that is not null. The result of fclose is lost here,
// which does for the input; the output is closed by hand.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A stream with a buffer of its own: the C library takes the size asked of
// setvbuf only with a buffer, and its default of 4 KiB triples a pass. The
// buffer is declared first so that it outlives the stream's last flush.
struct File {
    std::unique_ptr<char[]> buffer;
    std::unique_ptr<std::FILE, FileCloser> stream;
    explicit operator bool() const { return stream != nullptr; }
    std::FILE* get() const { return stream.get(); }
    // Gives the stream up without closing it, so that the caller can see what fclose returns. The
    // buffer stays with the File, which must live until that close.
    std::FILE* release() { return stream.release(); }
};

// A failed open gives a File that tests false. Moving a File leaves its buffer at the same
// address, so the pointer given to setvbuf stays valid.
File open_buffered(const std::string& path, const char* mode) {
    File file{std::make_unique<char[]>(FILTER_STREAM_BYTES), nullptr};
    file.stream.reset(std::fopen(path.c_str(), mode));
    // setvbuf has to come before the first read or write on the stream.
    if (file) std::setvbuf(file.get(), file.buffer.get(), _IOFBF, FILTER_STREAM_BYTES);
    return file;
}

// The gradient shares the kernel's way out only to complete the switch: run_filter_course sends it
// to filter_line_pairs and does not ask for an operation.
filters::LineOperation operation_of(const FilterRequest& request) {
    switch (request.filter) {
        case FileFilter::MEDIAN:
            return filters::median_line;
        case FileFilter::TEXTURE:
            return filters::texture_line;
        case FileFilter::SMOOTH:
            return filters::smooth_line;
        case FileFilter::GRADIENT:
        case FileFilter::KERNEL_3X3:
            break;
    }
    // The kernel is copied into the closure, so the operation does not depend on the request's
    // lifetime.
    const filters::Kernel kernel = request.kernel;
    return [kernel](std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                    std::span<uint8_t> out) { filters::kernel_line(kernel, above, centre, below, out); };
}

// The header, checked as the workbench's filter dialog checks it.
bool read_header(std::FILE* in, formats::FileHeaderBytes& header, formats::ImageFileShape& shape,
                 formats::HeaderText& text, std::string& reason) {
    const size_t got = std::fread(header.data(), 1, header.size(), in);
    // The reason is worked out from the bytes really read, which may be fewer than a header.
    if (got != header.size() || !formats::parse_file_header(header, shape, text)) {
        reason = not_an_image_file(std::span(header.data(), got));
        return false;
    }
    // From here on lines and pixels are at least 1, which the streaming course below relies on for
    // its line spans.
    if (shape.line_count < 1 || shape.line_length < 1) {
        reason = "has a header of " + std::to_string(shape.line_count) + " lines of " +
                 std::to_string(shape.line_length) + " bytes, which holds no image";
        return false;
    }
    if (shape.line_length > MAX_DAT_PIXELS) {
        reason = "has lines of " + std::to_string(shape.line_length) + " bytes; the filters take at most " +
                 std::to_string(MAX_DAT_PIXELS);
        return false;
    }
    return true;
}

}  // namespace

// The gradient needs only a line and the next one, so it has a driver of its own; the others take
// three lines at a time.
void run_filter_course(const FilterRequest& request, int lines, int pixels, filters::LineStreams& streams) {
    if (request.filter == FileFilter::GRADIENT) {
        filters::filter_line_pairs(filters::gradient_line, lines, pixels, streams);
    } else {
        filters::filter_lines(operation_of(request), lines, pixels, streams);
    }
}

HostResult run_file_filter(const FilterRequest& request, Progress& progress, std::vector<std::string>& notes) {
    using formats::FileOutcome;
    // An input with no-data takes the no-data rule, over the whole image.
    ImageSidecar input_sidecar;
    bool has_sidecar = false;
    if (HostResult read = read_sidecar_of(request.in, input_sidecar, has_sidecar); !read.done()) return read;
    // The test is whether a no-data value is given, not what it is, so a no-data of 0 counts too.
    if (!input_sidecar.mask.empty() || input_sidecar.no_data) {
        HostResult filtered = run_valid_file_filter(request, notes);
        if (filtered.done()) progress.finish();
        return filtered;
    }
    const File in = open_buffered(request.in, "rb");
    if (!in) {
        return host_failure(FileOutcome::INPUT_OPEN_FAILED, request.in + ": cannot open it (" + system_reason() + ")");
    }
    formats::FileHeaderBytes header{};
    formats::ImageFileShape shape;
    std::string reason;
    formats::HeaderText input_text{};
    if (!read_header(in.get(), header, shape, input_text, reason))
        return host_failure(FileOutcome::FORMAT_REFUSED, request.in + ": " + reason);
    // The output's header is the input's but for its text, which says what was done.
    const formats::HeaderText text =
        filter_header_text(request, input_text, input_sidecar.has_units && !filter_keeps_quantity(request));
    // The text is the last part of the header, so copying it to the end leaves the bytes before
    // it, the image's shape among them, as the input has them.
    std::copy(text.begin(), text.end(), header.end() - static_cast<std::ptrdiff_t>(text.size()));
    // Readied before the output is begun, so a sidecar that cannot be made ends the run before any
    // line is filtered.
    PendingSidecar sidecar;
    if (HostResult prepared = prepare_output_sidecar(
            {request.in}, request.out, "sparn-filter", sidecar, notes,
            OutputValues{.keep_units = filter_keeps_quantity(request), .no_data = std::nullopt, .mask = {}});
        !prepared.done())
        return prepared;

    FileReplacement replacement;
    if (!replacement.begin(request.out, reason))
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, request.out + ": " + reason);
    File out = open_buffered(replacement.temporary(), "wb");
    if (!out)
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED,
                            request.out + ": cannot write it (" + system_reason() + ")");
    bool short_input = false;
    // A failed header write is only noted here: keep_going then turns false, and the failure is
    // reported after the course.
    bool write_failed = std::fwrite(header.data(), 1, header.size(), out.get()) != header.size();

    const int lines = shape.line_count;
    filters::LineStreams streams{
        .read_line =
            [&](std::span<uint8_t> line) {
                // After a short read the file is not read again, and the rest of the line becomes
                // zeros: with 200 bytes of a 512-byte line, the last 312 are 0. The filter thus
                // never works on stale bytes, though such a result is not committed.
                const size_t got = short_input ? 0 : std::fread(line.data(), 1, line.size(), in.get());
                if (got != line.size()) short_input = true;
                std::fill(line.begin() + static_cast<std::ptrdiff_t>(got), line.end(), uint8_t{0});
            },
        .write_line =
            [&](std::span<const uint8_t> line) {
                // After the first failure nothing more is written.
                if (!write_failed && std::fwrite(line.data(), 1, line.size(), out.get()) != line.size()) {
                    write_failed = true;
                }
            },
        .before_line = [&](int k) { progress.show(k, lines); },
        .keep_going = [&] { return !short_input && !write_failed; },
    };
    run_filter_course(request, lines, shape.line_length, streams);
    // A read error also sets short_input, so it is asked for first; otherwise it would be reported
    // as a file shorter than its header.
    if (std::ferror(in.get()))
        return host_failure(FileOutcome::READ_FAILED, request.in + ": cannot read it (" + system_reason() + ")");
    if (short_input) {
        return host_failure(FileOutcome::FORMAT_REFUSED, request.in + ": is shorter than its header says (" +
                                                             std::to_string(lines) + " lines of " +
                                                             std::to_string(shape.line_length) + " bytes)");
    }
    // A full disk may show only when the last buffer goes out.
    if (std::fclose(out.release()) != 0) write_failed = true;
    if (write_failed) {
        const FileOutcome outcome = write_outcome();
        return host_failure(outcome, request.out + ": cannot write it (" + system_reason() + ")");
    }
    // The stream is closed by now, so its buffered bytes have gone out before the file is put in
    // place. Progress finishes only after the commit.
    if (HostResult committed = sidecar.commit_with(replacement); !committed.done()) return committed;
    progress.finish();
    return host_done();
}

}  // namespace hosttools
