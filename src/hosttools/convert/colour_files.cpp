/*
 * Reads LUT and palette files whole into memory and turns them into one colour for each pixel
 * value. load_value_colours passes both files through read_colour_file, which stops one byte past
 * the limit it is given, and then tells the formats apart by the number of bytes read. The LUT is
 * settled first because the palette views are built through it.
 */
#include "hosttools/convert/colour_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "formats/file_layouts.h"
#include "hosttools/files/file_replacement.h"

namespace hosttools {

namespace {

// What a reading of a colour file takes at most: a 256-colour palette file and one byte more.
constexpr size_t MOST_COLOUR_FILE_BYTES = VGA_PALETTE_FILE_BYTES;

// The length read, which stops one byte past the most a format holds.
std::string size_text(size_t bytes, size_t most) {
    // The reading stops at most + 1 bytes, so the true length of a longer file is not known: a
    // 5,000-byte LUT file arrives as 257 bytes and is reported as "more than 256 bytes".
    if (bytes > most) return "more than " + std::to_string(most) + " bytes";
    return bytes == 1 ? std::string("1 byte") : std::to_string(bytes) + " bytes";
}

}  // namespace

HostResult read_colour_file(const std::string& path, size_t most_bytes, std::vector<uint8_t>& bytes) {
    using formats::FileOutcome;
    bytes.clear();
    // O_NONBLOCK: opening a FIFO that no one writes to must not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return host_failure(FileOutcome::INPUT_OPEN_FAILED, path + ": cannot open it (" + system_reason() + ")");
    struct stat info {};
    // The check is made on the open descriptor, not on the path, so the file examined is the very
    // one read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const char* kind = S_ISDIR(info.st_mode)    ? "a directory"
                           : S_ISFIFO(info.st_mode) ? "a FIFO"
                           : S_ISSOCK(info.st_mode) ? "a socket"
                                                    : "a device";
        ::close(fd);
        return host_failure(FileOutcome::FORMAT_REFUSED, path + ": is " + kind + ", not a LUT or palette file");
    }
    // Room for one byte too many: a file of exactly most_bytes ends with the last byte unused, a
    // longer one fills it.
    bytes.resize(most_bytes + 1);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal that interrupts the read is no failure; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before the close, which may change errno.
            const std::string why = system_reason();
            ::close(fd);
            return host_failure(FileOutcome::READ_FAILED, path + ": cannot read it (" + why + ")");
        }
        if (n == 0) break;
        // A read may give fewer bytes than asked for, so the loop goes on until end of file or a
        // full buffer.
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return host_done();
}

HostResult load_value_colours(const std::string& lut_path, const std::string& palette_path, ValueColours& colours) {
    using formats::FileOutcome;
    // Stays in use as it is when no LUT file is named.
    formats::Lut lut = formats::initial_lut();
    std::vector<uint8_t> bytes;
    if (!lut_path.empty()) {
        if (HostResult read = read_colour_file(lut_path, lut.size(), bytes); !read.done()) return read;
        if (bytes.size() != lut.size())
            return host_failure(FileOutcome::FORMAT_REFUSED,
                                lut_path + ": " + size_text(bytes.size(), lut.size()) + ", but a LUT file holds 256");
        std::copy(bytes.begin(), bytes.end(), lut.begin());
    }
    if (palette_path.empty()) {
        sixteen_colour_view(lut, formats::START_UP_PALETTE, colours);
        return host_done();
    }
    // Read up to the larger of the two palette sizes, so that one reading serves both and the
    // length decides which it is.
    if (HostResult read = read_colour_file(palette_path, MOST_COLOUR_FILE_BYTES, bytes); !read.done()) return read;
    if (bytes.size() == formats::PALETTE_FILE_BYTES) {
        formats::PaletteRecord palette;
        formats::palette_from_bytes(std::span<const uint8_t, formats::PALETTE_FILE_BYTES>(bytes.data(), bytes.size()),
                                    palette);
        sixteen_colour_view(lut, palette, colours);
    } else if (bytes.size() == VGA_PALETTE_FILE_BYTES) {
        // Without a LUT file this view gets a null pointer, where the 16-colour views get the
        // initial LUT.
        vga_256_view(VgaPaletteBytes(bytes.data(), bytes.size()), lut_path.empty() ? nullptr : &lut, colours);
    } else {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            palette_path + ": " + size_text(bytes.size(), MOST_COLOUR_FILE_BYTES) +
                                ", but a palette file holds 20 (16 colours) or 1,024 (256 colours)");
    }
    return host_done();
}

}  // namespace hosttools
