// The embedded-header image file: the 512-byte header with its refusal rules,
// the subimage form or the whole image, and the pixels.
#include <memory>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "image_file_checks.h"

namespace fuzz {

namespace {

// Low byte first, then taken as signed: FF FF becomes -1. The caller must make sure that at + 1 is
// inside the span.
int16_t int16_at(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Works out from the raw bytes whether the file should load, then compares that with what the
// dialog did. An empty string means that all held; otherwise the text names the first broken rule
// and the way of loading.
std::string run_once(std::span<const uint8_t> input, bool whole_image) {
    clear_private_folder();
    write_private_file("F.dat", input);
    auto targets = std::make_unique<LoadTargets>();
    // The snapshot must come after this fill: it records the distinct values against which a
    // refused file is later compared.
    fill_distinct_state(*targets);
    auto before = std::make_unique<LoadSnapshot>();
    take_snapshot(*targets, *before);

    LoadRun run;
    run_image_load(whole_image, *targets, run);
    const std::string layout = whole_image ? " (whole image)" : " (menu)";
    if (run.end != RETURNED) return "the dialog ended the program with status " + std::to_string(run.end) + layout;

    ShapeFacts shape;
    // The size test comes first and guards the indexing after it; a file shorter than a full
    // header is not readable, whatever its first bytes are.
    bool readable = input.size() >= 512 && input[0] == 0x19 && input[1] == 0xF2 && input[2] == 0x18 && input[3] == 0xFB;
    // The ninth byte is signed: 0xFF counts as -1, not 255.
    if (readable) shape = ShapeFacts{int16_at(input, 4), int16_at(input, 6), static_cast<int8_t>(input[8])};
    // Through the menu the form must also accept the whole image; the whole-image way has no form,
    // so that condition is passed over.
    const bool loads =
        readable && header_acceptable(shape, whole_image) && (whole_image || form_takes_whole_image(shape));

    if (!loads) {
        // An accepted header clears image_masked even when the form is then left with Esc.
        if (readable && header_acceptable(shape, whole_image)) {
            if (targets->state.image.image_masked) return "image_masked is still set after an accepted header" + layout;
            // The cleared flag is now checked, so its old value is put back; the comparison below
            // then reports only changes that are not allowed.
            targets->state.image.image_masked = before->state.image.image_masked;
        }
        const std::string changed = differences_from(*targets, *before);
        return changed.empty() ? std::string() : "a refused file changed the state: " + changed + layout;
    }
    // The finished status alone is not enough: load_parity must also differ from the snapshot,
    // which shows that the state was really updated.
    if (run.status != image::LOAD_FINISHED || targets->state.image.load_parity == before->state.image.load_parity) {
        return "an acceptable file was not loaded" + layout;
    }
    // The expected width is never more than the line length, even where usable() comes out larger.
    const int pixels = shape.usable() < shape.line_length ? shape.usable() : shape.line_length;
    if (auto broken = check_loaded_image(targets->state, shape.lines, pixels); !broken.empty()) return broken + layout;
    if (auto broken = check_loaded_pixels(*targets, input, 512, shape); !broken.empty()) return broken + layout;
    for (size_t i = 0; i < image::HEADER_TEXT_BYTES; ++i) {
        // The text starts at byte 9, after four signature bytes, two 16-bit numbers and the filler
        // byte.
        if (targets->state.image.header_text[i] != input[9 + i]) return "the header text is not the file's" + layout;
    }
    if (!targets->state.image.has_file_header) return "has_file_header is clear after an embedded-header load" + layout;
    return {};
}

Bytes header(int lines, int line_length, int filler) {
    Bytes bytes(512, 0);
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    // Low byte first: 300 lines is 0x012C and is stored as 2C 01.
    bytes[4] = static_cast<uint8_t>(lines & 0xFF);
    bytes[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    bytes[6] = static_cast<uint8_t>(line_length & 0xFF);
    bytes[7] = static_cast<uint8_t>((line_length >> 8) & 0xFF);
    bytes[8] = static_cast<uint8_t>(filler);
    const char text[] = "A small scene for the fuzzer";
    // The last character of the array is the terminating zero, which is left out; the bytes after
    // the text are 0 already.
    std::copy(std::begin(text), std::end(text) - 1, bytes.begin() + 9);
    return bytes;
}

Bytes image_file(int lines, int line_length, int filler, size_t data_bytes) {
    Bytes bytes = header(lines, line_length, filler);
    // Neighbouring bytes differ by 7 (3, 10, 17 and so on) and repeat only after 256, so pixels
    // read from a slightly wrong place show up.
    for (size_t i = 0; i < data_bytes; ++i) bytes.push_back(static_cast<uint8_t>(i * 7 + 3));
    return bytes;
}

}  // namespace

// The second run does not depend on the first, since each clears the folder and builds its state
// anew. A failure in the menu run is returned at once.
std::string embedded_image_target(std::span<const uint8_t> input) {
    if (auto broken = run_once(input, false); !broken.empty()) return broken;
    return run_once(input, true);
}

std::vector<Bytes> embedded_image_seeds() {
    Bytes wrong_signature = image_file(4, 8, 0, 32);
    // One wrong byte in an otherwise loadable file, so the signature test alone must refuse it.
    wrong_signature[3] = 0xFA;
    const Bytes whole_header = header(4, 8, 0);
    // Right signature but only 100 bytes, so it is the length that makes it unreadable.
    const Bytes short_header(whole_header.begin(), whole_header.begin() + 100);
    // Some seeds promise more pixels than they hold: 5 x 20 needs 100 bytes and has 30, and the
    // bare header has none of its 32.
    return {
        image_file(4, 8, 0, 32),
        image_file(10, 100, 2, 1000),
        image_file(6, 13, -1, 78),
        image_file(3, 600, 0, 1800),
        image_file(2, 4097, 0, 100),
        image_file(300, 4, 0, 1200),
        image_file(5, 20, 0, 30),
        whole_header,
        wrong_signature,
        short_header,
    };
}

}  // namespace fuzz
