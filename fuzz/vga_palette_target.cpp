// The 256-colour palette file: exactly 1,024 bytes, four per colour-table
// entry; any other size gets the question and leaves the table as it was.
#include <memory>

#include "colour/vga_256_command.h"
#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "load_invariants.h"
#include "platform/graphics_library.h"

namespace fuzz {

namespace {

// 256 entries of four bytes each.
constexpr size_t FILE_BYTES = 1024;

}  // namespace

// The snapshot is taken before the table gets its test pattern, so the table must be put back from
// it before the final comparison.
std::string vga_palette_target(std::span<const uint8_t> input) {
    clear_private_folder();
    write_private_file("F.PAL", input);
    auto targets = std::make_unique<LoadTargets>();
    fill_distinct_state(*targets);
    auto before = std::make_unique<LoadSnapshot>();
    take_snapshot(*targets, *before);
    colour::VgaPalette& table = targets->state.display.vga_palette;
    // Gives all 256 entries different values, so that a changed or misplaced entry shows; entry
    // 22, for example, becomes 0x00030201 + 22 = 0x00030217.
    for (size_t k = 0; k < table.size(); ++k) table[k] = static_cast<uint32_t>(0x00030201u * (k % 21) + k);
    const colour::VgaPalette old_table = table;

    FuzzPc pc;
    pc.type("C:F.PAL");
    pc.press("Enter");
    // Answers the question about the size; without it the dialog would wait for another key. With
    // a file of the right size the question is not asked.
    pc.type("n");
    bool ready = true;
    const int end = run_until_end([&] { ready = colour::load_vga_palette(pc.machine.dos, table); });
    if (end != RETURNED) return "the palette dialog ended the program with status " + std::to_string(end);
    if (input.size() != FILE_BYTES) {
        if (ready) return "a palette file of " + std::to_string(input.size()) + " bytes was taken";
        if (table != old_table) return "a refused palette file changed the colour table";
        // The question is 37 characters long and is still on row 18 after the answer.
        if (pc.row_text(18, 0).substr(17, 37) != "Illegal file size - try again [y/n] ?") {
            return "a palette file of the wrong size was not questioned";
        }
    } else {
        if (!ready) return "a palette file of 1,024 bytes was refused";
        for (size_t k = 0; k < table.size(); ++k) {
            // Lowest byte first: 1, 2, 3, 0 make 0x00030201. The last index is 4 * 255 + 3 = 1023,
            // within the size checked above.
            const uint32_t expected = uint32_t{input[4 * k]} | uint32_t{input[4 * k + 1]} << 8 |
                                      uint32_t{input[4 * k + 2]} << 16 | uint32_t{input[4 * k + 3]} << 24;
            if (table[k] != expected) return "entry " + std::to_string(k) + " is not the file's";
        }
        // Whatever the components, the colour table takes the entries.
        pc::graphics_set_mode(0x13);
        if (!pc::graphics_load_colour_table(table)) return "the colour table refused the file's entries";
        pc::graphics_restore_start_mode();
    }
    // Takes the table out of the comparison, which leaves only changes the dialog had no business
    // making.
    table = before->state.display.vga_palette;
    const std::string changed = differences_from(*targets, *before);
    return changed.empty() ? std::string() : "the palette dialog changed more: " + changed;
}

// A grey ramp with components from 0 to 63, a file with every byte at its highest, sizes one byte
// either side of the right one, a short file and an empty one.
std::vector<Bytes> vga_palette_seeds() {
    Bytes grey(FILE_BYTES);
    for (size_t k = 0; k < 256; ++k) {
        for (size_t c = 0; c < 3; ++c) grey[4 * k + c] = static_cast<uint8_t>(k / 4);
    }
    Bytes bright(FILE_BYTES, 0xFF);
    return {grey, bright, Bytes(1023, 1), Bytes(1025, 2), Bytes(20, 3), Bytes{}};
}

}  // namespace fuzz
