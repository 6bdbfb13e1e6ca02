// The file filters' input: the dialog's checks of the header (the signature,
// at most 1,024 pixels, counts that describe an image, the free space), then
// the engine on an accepted file. The output is either complete (the input's
// header and every line, each pixel as the plain per-pixel filter computes it)
// or the old output as it was; no other file is left.
#include <algorithm>

#include "engines/line_filters.h"
#include "filters/filter_dialogs.h"
#include "filters/scalar_reference.h"
#include "fuzz_pc.h"
#include "fuzz_targets.h"

namespace fuzz {

namespace {

// The free space the disk reports: an output larger than this is refused. Small,
// so that an execution stays short; 38 lines of the widest 1,024 pixels still fit.
constexpr uint64_t FREE_BYTES = 40000;
const Bytes OLD_OUTPUT{'o', 'l', 'd', ' ', 'o', 'u', 't'};

int16_t int16_at(const Bytes& bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::string run_item(FuzzPc& pc, std::span<const uint8_t> input, filters::FileFilter item) {
    clear_private_folder();
    write_private_file("F.dat", input);
    const std::string output(filters::output_name_of(item));
    write_private_file(output, OLD_OUTPUT);
    const std::vector<std::string> names_before = private_names();
    const std::string what = " (" + output + ")";

    // Keys an earlier filter's dialog left unread must not answer this one.
    pc.machine.keyboard.clear();
    pc.machine.dos.inject_free_bytes(FREE_BYTES);
    pc.type("F");
    pc.press("Enter");
    if (item == filters::ITEM_3X3) pc.press("Enter");  // the kernel 1 ... 9
    pc.press("Esc");
    pc.press("Esc");
    const int end = run_until_end([&] {
        InPrivateFolder here;
        filters::choose_filter_input(pc.machine.dos, item);
    });
    if (end != RETURNED) return "the filter dialog ended the program with status " + std::to_string(end) + what;
    if (private_names() != names_before) return "a file was left or lost" + what;

    // The header as the dialog reads it: what the file lacks reads as 0.
    Bytes head(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(input.size(), 512)));
    head.resize(512, 0);
    const bool signature =
        input.size() >= 4 && head[0] == 0x19 && head[1] == 0xF2 && head[2] == 0x18 && head[3] == 0xFB;
    const int lines = int16_at(head, 4);
    const int pixels = int16_at(head, 6);
    const bool accepted = signature && pixels <= 1024 && lines >= 0 && pixels >= 0;
    const int64_t needed = int64_t{lines} * pixels;
    // Room for the whole new file: the old output stays until it is whole.
    const bool fits = 512 + needed <= static_cast<int64_t>(FREE_BYTES);

    Bytes now;
    read_private_file(output, now);
    if (!accepted || !fits) {
        return now == OLD_OUTPUT ? std::string() : "a refused input changed the old output" + what;
    }
    if (now.size() != 512 + static_cast<size_t>(needed)) {
        return "the output has " + std::to_string(now.size()) + " bytes for " + std::to_string(lines) + " lines of " +
               std::to_string(pixels) + what;
    }
    if (!std::equal(head.begin(), head.end(), now.begin())) return "the output's header is not the input's" + what;

    // The lines as the engine reads them: what the file lacks reads as 0.
    std::vector<uint8_t> image(static_cast<size_t>(needed), 0);
    for (size_t i = 0; i < image.size() && 512 + i < input.size(); ++i) image[i] = input[512 + i];
    const auto operation = item == filters::ITEM_3X3       ? filters_reference::Operation::KERNEL
                           : item == filters::ITEM_TEXTURE ? filters_reference::Operation::TEXTURE
                                                           : filters_reference::Operation::MEDIAN;
    // The kernel editor accepted unchanged: 1 ... 9, divisor 45, offset 0.
    const filters::Kernel kernel{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, 0};
    const std::vector<uint8_t> expected = filters_reference::filter_image(operation, kernel, image, lines, pixels);
    for (size_t i = 0; i < expected.size(); ++i) {
        if (now[512 + i] != expected[i]) {
            return "pixel " + std::to_string(i % static_cast<size_t>(pixels) + 1) + " of line " +
                   std::to_string(i / static_cast<size_t>(pixels) + 1) + " is not the filtered one" + what;
        }
    }
    return {};
}

Bytes image_file(int lines, int pixels, size_t data_bytes) {
    Bytes bytes(512, 0);
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    bytes[4] = static_cast<uint8_t>(lines & 0xFF);
    bytes[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    bytes[6] = static_cast<uint8_t>(pixels & 0xFF);
    bytes[7] = static_cast<uint8_t>((pixels >> 8) & 0xFF);
    for (size_t i = 0; i < data_bytes; ++i) bytes.push_back(static_cast<uint8_t>(i * 11 + i / 7));
    return bytes;
}

}  // namespace

std::string filter_input_target(std::span<const uint8_t> input) {
    // One PC for the three filters, as a user runs them in one session: making
    // the PC's video memory anew for each was a fifth of an execution's time.
    FuzzPc pc;
    for (filters::FileFilter item : {filters::ITEM_3X3, filters::ITEM_TEXTURE, filters::ITEM_MEDIAN}) {
        if (auto broken = run_item(pc, input, item); !broken.empty()) return broken;
    }
    return {};
}

std::vector<Bytes> filter_input_seeds() {
    Bytes wrong_signature = image_file(4, 8, 32);
    wrong_signature[2] = 0x17;
    return {
        image_file(4, 8, 32),
        image_file(10, 1024, 10240),
        image_file(3, 1025, 3075),
        image_file(1, 1, 1),
        image_file(2, 3, 2),
        image_file(0, 40, 0),
        image_file(5, 20, 0),
        image_file(-3, 4, 12),
        image_file(600, 400, 100),
        wrong_signature,
        Bytes{0x19, 0xF2, 0x18, 0xFB, 5},
    };
}

}  // namespace fuzz
