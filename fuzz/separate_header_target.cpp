// The separate header file NAME.HDR: four numbers in 5-character fields on its
// first line, the header text from byte 20, and its data file NAME.DAT.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "image_file_checks.h"

namespace fuzz {

namespace {

// A header may describe more than this: 30 lines of 300 bytes need 9000, and the pixels past byte
// 8191 are then expected to be 0.
constexpr size_t DATA_BYTES = 8192;

Bytes data_file() {
    Bytes bytes(DATA_BYTES);
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is
    // 1.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 13 + i / 251) & 0xFF);
    return bytes;
}

// The first line is read from the first 256 bytes and ends at a CR or LF.
std::optional<ShapeFacts> first_line_shape(std::span<const uint8_t> input) {
    // Numbers two to four become the line count, line length and filler; the first is not used.
    // The filler is the low byte as a signed value, so 255 becomes -1.
    const auto numbers = separate_header_numbers(input);
    if (!numbers) return std::nullopt;
    return ShapeFacts{(*numbers)[1], (*numbers)[2], static_cast<int8_t>((*numbers)[3])};
}

// Loads F once, works out from the header text alone whether it should have loaded, and then
// checks either that nothing changed or that everything matches the two files.
std::string run_once(std::span<const uint8_t> input, const Bytes& data, bool whole_image) {
    clear_private_folder();
    write_private_file("F.HDR", input);
    write_private_file("F.DAT", data);
    auto targets = std::make_unique<LoadTargets>();
    fill_distinct_state(*targets);
    auto before = std::make_unique<LoadSnapshot>();
    take_snapshot(*targets, *before);

    LoadRun run;
    run_image_load(whole_image, *targets, run);
    const std::string layout = whole_image ? " (whole image)" : " (menu)";
    if (run.end != RETURNED) return "the dialog ended the program with status " + std::to_string(run.end) + layout;

    const std::optional<ShapeFacts> shape = first_line_shape(input);
    if (!shape && run.status != image::LOAD_TRY_AGAIN) return "a first line of another form did not restart" + layout;
    // The whole-image run needs only an acceptable header. The menu run also needs an image the
    // form takes whole, because the keys just confirm or leave the form and make no smaller
    // selection.
    const bool loads =
        shape && header_acceptable(*shape, whole_image) && (whole_image || form_takes_whole_image(*shape));
    if (!loads) {
        // An accepted header clears image_masked even when the form is then left with Esc.
        if (shape && header_acceptable(*shape, whole_image)) {
            if (targets->state.image.image_masked) return "image_masked is still set after an accepted header" + layout;
            // The old flag is put back after its own test, so that differences_from can require
            // all the rest to be unchanged.
            targets->state.image.image_masked = before->state.image.image_masked;
        }
        const std::string changed = differences_from(*targets, *before);
        return changed.empty() ? std::string() : "a refused header changed the state: " + changed + layout;
    }
    // A finished load flips load_parity, which shows that an image went in even if the status
    // alone claimed so.
    if (run.status != image::LOAD_FINISHED || targets->state.image.load_parity == before->state.image.load_parity) {
        return "an acceptable header was not loaded" + layout;
    }
    // A filler of 2 on 100 bytes leaves 98 pixels, while a negative filler takes nothing off: 13
    // bytes with 255 stay 13. Neither width is a multiple of 8, so these seeds also test
    // exact_placement.
    const int pixels = std::min(shape->usable(), shape->line_length);
    if (auto broken = check_loaded_image(targets->state, shape->lines, pixels); !broken.empty()) return broken + layout;
    if (auto broken = check_loaded_pixels(*targets, data, 0, *shape); !broken.empty()) return broken + layout;
    // The text from byte 20 over the old one; what the file lacks keeps the old text.
    for (size_t i = 0; i < image::HEADER_TEXT_BYTES; ++i) {
        // Byte 20 follows the four 5-column fields. With a file of 30 bytes, the first 10
        // characters come from the file and the eleventh is still the old K.
        const uint8_t expected = 20 + i < input.size() ? input[20 + i] : before->state.image.header_text[i];
        if (targets->state.image.header_text[i] != expected) return "the header text is not the file's" + layout;
    }
    if (targets->state.image.has_file_header) return "has_file_header is set after a separate-header load" + layout;
    return {};
}

Bytes header_file(std::string_view first_line, std::string_view text) {
    Bytes bytes(first_line.begin(), first_line.end());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

}  // namespace

// The two runs differ in the limits: 300 lines pass the general header rules but not the
// whole-image limit of 256.
std::string separate_header_target(std::span<const uint8_t> input) {
    const Bytes data = data_file();
    if (auto broken = run_once(input, data, false); !broken.empty()) return broken;
    return run_once(input, data, true);
}

// Beside three loadable headers, these cover a line one byte over 4096, too many lines for a whole
// image, a negative count, letters in a field, missing fields and an empty file.
std::vector<Bytes> separate_header_seeds() {
    return {
        header_file("    0   16   32    0", "\r\nThe old format, 16 lines of 32\r\n"),
        header_file("    1   10  100    2", "\nfiller 2\n"),
        header_file("    0    8   13  255", "\r\nfiller 255 reads as -1"),
        header_file("    0   20 4097    0", "\r\n"),
        header_file("    0  300   10    0", ""),
        header_file("   -1   -4    8    0", "\r\nnegative"),
        header_file("  abc    4    8    0", ""),
        header_file("    4    8", "\r\n"),
        header_file("", ""),
    };
}

}  // namespace fuzz
