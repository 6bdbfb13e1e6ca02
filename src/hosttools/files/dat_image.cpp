/*
 * Reads and writes image files whole: a 512-byte header, then the lines one after another. Reading
 * goes from the signature to the shape to the file's length and takes memory for the values only
 * after all three, then drops the filler of each line as it copies. Writing is split in two: the
 * header and values go into a temporary file first, and the commit is a separate step, so that a
 * sidecar and other companions can be placed with the image.
 */
#include "hosttools/files/dat_image.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "hosttools/files/file_replacement.h"

namespace hosttools {

namespace {

constexpr uint8_t CTRL_Z = 26;

std::string shorter_than_its_header(const formats::ImageFileShape& shape) {
    return "is shorter than its header says (" + std::to_string(shape.line_count) + " lines of " +
           std::to_string(shape.line_length) + " bytes)";
}

}  // namespace

// The cut is one byte short of the array so that Ctrl-Z has a place after the longest text: 502 of
// the 503 bytes can be text. The zeros after it come from the initialisation. A Ctrl-Z inside text
// is copied as it is, and header_text_before_end will stop there.
formats::HeaderText header_text_from(const std::string& text) {
    formats::HeaderText bytes{};
    const size_t n = std::min(text.size(), bytes.size() - 1);
    std::copy_n(text.begin(), n, bytes.begin());
    bytes[n] = CTRL_Z;
    return bytes;
}

std::string header_text_before_end(const formats::HeaderText& header_text) {
    const auto end = std::find(header_text.begin(), header_text.end(), CTRL_Z);
    return std::string(header_text.begin(), end);
}

HostResult prepare_dat_image(const std::string& path, const DatImage& image, FileReplacement& output) {
    using formats::FileOutcome;
    // These limits also keep the int16_t casts below from changing a count. The size must match
    // exactly, or the file's length would contradict its header: 480 lines of 640 pixels need
    // 307,200 values.
    if (image.lines < 1 || image.lines > MAX_DAT_LINES || image.pixels < 1 || image.pixels > MAX_DAT_PIXELS ||
        image.values.size() != static_cast<size_t>(image.lines) * static_cast<size_t>(image.pixels)) {
        return host_failure(FileOutcome::FORMAT_REFUSED, "an image of " + std::to_string(image.pixels) + " x " +
                                                             std::to_string(image.lines) +
                                                             " pixels does not fit the format");
    }
    std::string reason;
    if (!output.begin(path, reason)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, reason);
    formats::FileHeaderBytes header{};
    formats::build_file_header(static_cast<int16_t>(image.lines), static_cast<int16_t>(image.pixels), image.header_text,
                               header);
    const int fd = output.create_file(reason);
    if (fd < 0) return host_failure(write_outcome(), reason);
    const bool written = hostfs::write_fully(fd, header) && hostfs::write_fully(fd, image.values);
    // The outcome and the reason are both taken from errno before close, which may overwrite it.
    // After a successful write they are simply not used.
    const FileOutcome outcome = write_outcome();
    const std::string why = "cannot write it (" + system_reason() + ")";
    ::close(fd);
    if (!written) return host_failure(outcome, why);
    return host_done();
}

// A null sidecar commits the image alone and leaves a sidecar that already lies beside path
// untouched.
HostResult write_dat_image(const std::string& path, const DatImage& image, PendingSidecar* sidecar) {
    FileReplacement replacement;
    if (HostResult prepared = prepare_dat_image(path, image, replacement); !prepared.done()) return prepared;
    if (sidecar != nullptr) {
        // A failure comes back with the target's name in front, and a caller's about would add it
        // a second time. For the path a.dat the 7 characters "a.dat: " are cut.
        HostResult placed = sidecar->commit_with(replacement);
        // The callers name the image themselves.
        if (!placed.done() && placed.reason.starts_with(path + ": ")) placed.reason.erase(0, path.size() + 2);
        return placed;
    }
    std::string reason;
    if (!replacement.commit(reason)) return host_failure(formats::FileOutcome::WRITE_FAILED, reason);
    return host_done();
}

std::string not_an_image_file(std::span<const uint8_t> start) {
    // The size is compared first, so that a start shorter than the magic is never read past its
    // end.
    const auto begins = [&](std::initializer_list<uint8_t> magic) {
        return start.size() >= magic.size() && std::equal(magic.begin(), magic.end(), start.begin());
    };
    std::string kind;
    // The first two letters give the byte order and so the place of the version number: II is
    // little-endian and has 42 as 42, 0, while MM is big-endian and has 0, 42. The number 43 marks
    // a BigTIFF.
    if (begins({'I', 'I', 42, 0}) || begins({'M', 'M', 0, 42}) || begins({'I', 'I', 43, 0}) ||
        begins({'M', 'M', 0, 43})) {
        kind = "a TIFF or GeoTIFF";
    } else if (begins({0x89, 'P', 'N', 'G'})) {
        kind = "a PNG";
    } else if (begins({0xFF, 0xD8, 0xFF})) {
        kind = "a JPEG";
    }
    if (!kind.empty())
        return "is " + kind +
               ", not an image file of the workbench; bring it in first with "
               "sparn-convert import FILE NAME";
    // Tested after the known kinds, so a PNG of 100 bytes is still reported as a PNG and not as a
    // short header.
    if (start.size() < formats::FileHeaderBytes{}.size())
        return "is not an image file of the workbench (shorter than its 512-byte header)";
    return "is not an image file of the workbench (no 0x19 0xF2 0x18 0xFB signature)";
}

HostResult read_dat_image(const std::string& path, DatImage& image) {
    using formats::FileOutcome;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return host_failure(FileOutcome::INPUT_OPEN_FAILED, "cannot open it (" + system_reason() + ")");
    }
    formats::FileHeaderBytes header{};
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    const auto got = static_cast<size_t>(in.gcount());
    formats::ImageFileShape shape;
    // The length is tested first, so only a complete header is parsed. The message gets just the
    // bytes that were read, not the zeros behind them. The parser writes straight into image, so a
    // caller must not rely on the contents of image after a failure.
    if (got != header.size() || !formats::parse_file_header(header, shape, image.header_text)) {
        return host_failure(FileOutcome::FORMAT_REFUSED, not_an_image_file(std::span(header.data(), got)));
    }
    const int usable = formats::usable_pixels(shape);
    if (shape.line_count < 1 || shape.line_length < 1 || usable < 1) {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            "has a header of " + std::to_string(shape.line_count) + " lines of " +
                                std::to_string(shape.line_length) + " bytes with filler " +
                                std::to_string(shape.filler_count) + ", which holds no image");
    }
    // A header may claim far more than the file holds: the length is checked
    // before the memory for the claim is taken.
    const int64_t claimed = int64_t{shape.line_count} * shape.line_length;
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    // 100 lines of 200 bytes claim 20,000 bytes, so the file must have at least 20,512; bytes
    // beyond that are ignored. If the size cannot be found out, the check is passed over and the
    // loop below catches a short file.
    if (!error && static_cast<int64_t>(length) - static_cast<int64_t>(header.size()) < claimed) {
        return host_failure(FileOutcome::FORMAT_REFUSED, shorter_than_its_header(shape));
    }
    image.lines = shape.line_count;
    image.pixels = usable;
    image.values.assign(static_cast<size_t>(image.lines) * static_cast<size_t>(usable), 0);
    // Holds a full file line with its filler. Reading the filler too keeps the stream at the start
    // of the next line, while only the first usable bytes are copied.
    std::vector<uint8_t> line(static_cast<size_t>(shape.line_length));
    for (int y = 0; y < image.lines; ++y) {
        in.read(reinterpret_cast<char*>(line.data()), static_cast<std::streamsize>(line.size()));
        if (in.gcount() != static_cast<std::streamsize>(line.size())) {
            // A device error ends the stream as early as a short file does, and says so in the same words.
            return host_failure(in.bad() ? FileOutcome::READ_FAILED : FileOutcome::FORMAT_REFUSED,
                                shorter_than_its_header(shape));
        }
        std::copy_n(line.begin(), usable, image.values.begin() + static_cast<std::ptrdiff_t>(y) * usable);
    }
    return host_done();
}

}  // namespace hosttools
