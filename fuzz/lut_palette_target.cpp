// LUT files (exactly 256 bytes) and palette files (exactly 20 bytes): the size
// test, then the bytes; any other size gets the question and changes nothing.
#include <memory>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "load_invariants.h"

namespace fuzz {

namespace {

// Loads F as one kind of file through the real dialog and judges the outcome by the input's size
// alone. The snapshot is taken before the load, so both a refusal and an acceptance can be
// compared with it.
std::string load_small(std::span<const uint8_t> input, image::LoadKind kind) {
    const bool lut = kind == image::LoadKind::LUT;
    auto targets = std::make_unique<LoadTargets>();
    fill_distinct_state(*targets);
    auto before = std::make_unique<LoadSnapshot>();
    take_snapshot(*targets, *before);
    FuzzPc pc;
    pc.type("C:F");
    pc.press("Enter");
    // This answers the try-again question that a wrong size raises, so that the dialog ends
    // instead of asking for another name.
    pc.type("n");
    int answer = 0;
    int status = 0;
    const image::LoadRequest request{
        .kind = kind, .prompt = "Enter filename:", .input_column = 33, .loading_title = {}, .whole_image = false};
    const int end = run_until_end([&] {
        image::LoadItems items = targets->items();
        image::load_file(pc.machine.dos, request, items, answer, status);
    });
    const std::string what = lut ? "LUT" : "palette";
    if (end != RETURNED) return "the " + what + " load ended the program with status " + std::to_string(end);
    const size_t size = lut ? 256 : 20;
    if (input.size() != size) {
        const std::string changed = differences_from(*targets, *before);
        if (!changed.empty()) return "a " + what + " file of " + std::to_string(input.size()) + " bytes: " + changed;
        // The question is looked for on the screen as well, since an unchanged state alone would
        // not show that the user was told. It is 37 characters long from column 17, on a row that
        // depends on the kind.
        if (pc.row_text(lut ? 8 : 10, 0).substr(17, 37) != "Illegal file size - try again [y/n] ?") {
            return "a " + what + " file of the wrong size was not questioned";
        }
        return {};
    }
    // The loaded bytes, and nothing else.
    image::SharedState& now = targets->state;
    if (lut) {
        if (!std::equal(input.begin(), input.end(), now.display.LUT.begin())) return "the LUT is not the file's";
        // With the accepted item put back to its old value, the comparison at the end covers
        // everything else the load might have touched.
        now.display.LUT = before->state.display.LUT;
    } else {
        if (!std::equal(input.begin(), input.begin() + 16, now.display.palette.registers.begin())) {
            return "the palette registers are not the file's";
        }
        // The last four bytes are a little-endian signed number: 1, 0, 0, 0 gives 1 and four bytes
        // of FF give -1. The cast keeps the shift of the top byte unsigned.
        const auto ramp =
            static_cast<int32_t>(input[16] | input[17] << 8 | input[18] << 16 | static_cast<uint32_t>(input[19]) << 24);
        if (now.display.palette.grey_ramp != ramp) return "grey_ramp is not the file's";
        now.display.palette = before->state.display.palette;
    }
    const std::string changed = differences_from(*targets, *before);
    return changed.empty() ? std::string() : "a " + what + " load changed more: " + changed;
}

}  // namespace

// The same bytes serve as both files, so one input tests both size rules. 20 bytes are a good
// palette and a refused LUT, 256 bytes the reverse.
std::string lut_palette_target(std::span<const uint8_t> input) {
    clear_private_folder();
    write_private_file("F.STR", input);
    write_private_file("F.PAL", input);
    if (auto broken = load_small(input, image::LoadKind::LUT); !broken.empty()) return broken;
    return load_small(input, image::LoadKind::PALETTE);
}

// One good file of each kind, then sizes one byte off (255, 257, 21) and an empty file for the
// refusal path.
std::vector<Bytes> lut_palette_seeds() {
    Bytes lut(256);
    for (size_t i = 0; i < lut.size(); ++i) lut[i] = static_cast<uint8_t>(i / 16);
    Bytes palette{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 1, 0, 0, 0};
    return {lut, palette, Bytes(255, 7), Bytes(257, 9), Bytes(21, 1), Bytes{}};
}

}  // namespace fuzz
