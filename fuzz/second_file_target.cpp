// The second file of the multi-image command, in both formats, against a first
// image of 24 lines of 40 pixels loaded whole: the check's outcome, and on an
// accepted file an engine run (a = 0, b = 1, c = 0: the second image itself)
// and the toggle. The check changes nothing; the engine and the toggle leave
// the second file's pixels in the store, and dimensions and view as they were.
#include <algorithm>
#include <memory>

#include "fuzz_pc.h"
#include "fuzz_targets.h"
#include "image_file_checks.h"
#include "multi/line_engines.h"
#include "multi/page_toggle.h"
#include "multi/second_file.h"

namespace fuzz {

namespace {

// These must agree with the image fill_distinct_state stores, because the second file is accepted
// only when its size equals the first image's.
constexpr int LINES = 24;
constexpr int PIXELS = 40;
// This covers any accepted separate header: the filler is at most 127, so a line is at most 167
// bytes and the last pixel read is byte 23 * 167 + 39 = 3880.
constexpr size_t DATA_BYTES = 8192;

Bytes data_file() {
    Bytes bytes(DATA_BYTES);
    // The i / 97 term breaks the repeat that i * 29 alone would have after 256 bytes: byte 0 is 0
    // but byte 256 is 2, so pixels taken from a wrong offset rarely match.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 29 + i / 97) & 0xFF);
    return bytes;
}

const char* outcome_name(multi::SecondFileOutcome outcome) {
    switch (outcome) {
        case multi::SecondFileOutcome::ACCEPTED:
            return "accepted";
        case multi::SecondFileOutcome::RETRY:
            return "retry";
        case multi::SecondFileOutcome::CANCELLED:
            return "cancelled";
        case multi::SecondFileOutcome::LEAVE:
            return "leave";
    }
    return "?";
}

// What the check must answer, from the file layouts.
multi::SecondFileOutcome expected_outcome(std::span<const uint8_t> input, bool embedded, int& line_length) {
    using multi::SecondFileOutcome;
    // The embedded layout is a four-byte signature, then the line count at byte 4 and the line
    // length at byte 6, both little-endian and signed: 18 00 28 00 is 24 lines of 40. Eight bytes
    // hold all of that, yet a ninth is required. Any mismatch gives RETRY, and line_length means
    // something to the caller only after ACCEPTED.
    if (embedded) {
        if (input.size() < 9 || input[0] != 0x19 || input[1] != 0xF2 || input[2] != 0x18 || input[3] != 0xFB) {
            return SecondFileOutcome::RETRY;
        }
        const int lines = static_cast<int16_t>(input[4] | input[5] << 8);
        line_length = static_cast<int16_t>(input[6] | input[7] << 8);
        return lines == LINES && line_length == PIXELS ? SecondFileOutcome::ACCEPTED : SecondFileOutcome::RETRY;
    }
    // An empty header file has an outcome of its own, so it is told apart before the numbers are
    // read. A first line that cannot be read gives CANCELLED, as a wrong size does.
    if (input.empty()) return SecondFileOutcome::LEAVE;
    const auto numbers = separate_header_numbers(input);
    if (!numbers) return SecondFileOutcome::CANCELLED;
    // Only the low byte of the fourth number counts, taken as signed: 255 becomes -1 and is
    // refused by filler >= 0. With a length of 44 and a filler of 4, 44 - 4 = 40 matches.
    const int filler = static_cast<int8_t>((*numbers)[3]);
    line_length = (*numbers)[2];
    const bool matches = (*numbers)[1] == LINES && line_length - filler == PIXELS && filler >= 0 && line_length <= 4096;
    return matches ? SecondFileOutcome::ACCEPTED : SecondFileOutcome::CANCELLED;
}

// The store holds the second file's pixels (0 where the file ends); dimensions
// and view still describe the first image.
std::string check_second_image(LoadTargets& targets, const Bytes& file, bool embedded, int line_length) {
    const size_t start = embedded ? 512 : 0;
    std::vector<uint8_t> line(PIXELS);
    for (int l = 0; l < LINES; ++l) {
        image::fetch_line(targets.store, line, l, PIXELS, 0, PIXELS);
        for (int p = 0; p < PIXELS; ++p) {
            // Lines lie line_length bytes apart, filler included, though only PIXELS of them are
            // compared. With a length of 44, the second line starts at byte 44 and bytes 40 to 43
            // are skipped.
            const size_t at = start + static_cast<size_t>(l * line_length + p);
            const uint8_t want = at < file.size() ? file[at] : 0;
            if (line[static_cast<size_t>(p)] != want) {
                return "pixel " + std::to_string(p + 1) + " of line " + std::to_string(l + 1) +
                       " is not the second file's";
            }
        }
    }
    // check_loaded_image stops at its first failure and tests dimensions and view before the
    // histogram, so this one message means both have passed. The message is matched by its text,
    // so the wording here and in load_invariants.cpp must stay the same.
    if (auto broken = check_loaded_image(targets.state, LINES, PIXELS); !broken.empty()) {
        // The engines do not reload: only dimensions and view must still be the first image's.
        if (broken != "the histogram of the old image is still valid") return broken;
    }
    return {};
}

// Runs the check, the engine and the toggle in turn for one layout. Each stage needs the one
// before: the engine and the toggle read the SecondFile that an accepted check filled in.
std::string run_once(std::span<const uint8_t> input, const Bytes& data, bool embedded) {
    clear_private_folder();
    if (embedded) {
        write_private_file("F.DAT", input);
    } else {
        write_private_file("F.hdr", input);
        write_private_file("F.DAT", data);
    }
    auto targets = std::make_unique<LoadTargets>();
    fill_distinct_state(*targets);
    // The sampled selection from fill_distinct_state is replaced by all lines and pixels at step
    // 1, so the engine's output can be compared pixel by pixel. This and the header flag are set
    // before the snapshot, or the comparison after the check would report the test's own change.
    targets->selection = {1, LINES, 1, 1, PIXELS, 1};
    targets->state.image.has_file_header = embedded;
    auto before = std::make_unique<LoadSnapshot>();
    take_snapshot(*targets, *before);
    const std::string layout = embedded ? " (embedded)" : " (separate)";

    FuzzPc pc;
    pc.type("C:F");
    pc.press("Enter");
    // A refused file leads to a question, and this answer lets the check end.
    pc.type("n");
    multi::SecondFile second;
    auto outcome = multi::SecondFileOutcome::RETRY;
    const multi::SecondFileTarget target{.has_file_header = embedded,
                                         .load_selection = targets->selection,
                                         .dimensions = targets->state.image.dimensions};
    int end = run_until_end([&] {
        multi::select_second_file(pc.machine.dos, multi::MultiImageOperation::IMAGE_ARITHMETIC, target, second,
                                  outcome);
    });
    if (end != RETURNED) return "the check ended the program with status " + std::to_string(end) + layout;
    int line_length = 0;
    const multi::SecondFileOutcome expected = expected_outcome(input, embedded, line_length);
    if (outcome != expected) {
        return std::string("the check answered ") + outcome_name(outcome) + " for a file it should have " +
               outcome_name(expected) + layout;
    }
    // The comparison comes before the early return below, so a refused file is held to the same
    // rule as an accepted one.
    if (auto changed = differences_from(*targets, *before); !changed.empty()) return "the check " + changed + layout;
    if (outcome != multi::SecondFileOutcome::ACCEPTED) return {};
    if (second.line_length != line_length) return "the accepted file's line length is not its header's" + layout;

    auto first = std::make_unique<image::LineBuffer>();
    auto second_line = std::make_unique<image::LineBuffer>();
    multi::EngineLines lines{.store = targets->store,
                             .second_file = second,
                             .selection = targets->selection,
                             .dimensions = targets->state.image.dimensions,
                             .first = *first,
                             .second = *second_line};
    formats::FileResult result;
    const multi::Coefficients copy{0.0, 1.0, 0.0};
    end = run_until_end([&] { result = multi::arithmetic_engine(pc.machine.dos, lines, copy); });
    if (end != RETURNED || !result.done()) return "the engine did not run on an accepted file" + layout;
    // The expected pixels come from the input itself in the embedded layout, and from the fixed
    // data file when the input was only a header.
    const Bytes file = embedded ? Bytes(input.begin(), input.end()) : data;
    if (auto broken = check_second_image(*targets, file, embedded, line_length); !broken.empty()) {
        return broken + " after the arithmetic" + layout;
    }

    // The toggle reads the second image into the store with the image reader.
    auto again = std::make_unique<LoadTargets>();
    // The toggle gets a fresh store holding the first image's pixels again. In the store the
    // engine used, the second image would already be there and a toggle that did nothing would
    // pass.
    fill_distinct_state(*again);
    again->selection = targets->selection;
    image::SharedState& s = again->state;
    s.image.load_selection = again->selection;
    multi::MultiImageRecord record;
    record.second_file = second;
    const multi::ToggleItems toggle{.store = again->store, .image = s.image, .display = s.display, .record = record};
    // The key waits in the queue before the call, as nothing can be typed once page_toggle is
    // running.
    pc.press("Esc");
    end = run_until_end([&] { result = multi::page_toggle(pc.machine.dos, toggle); });
    if (end != RETURNED || !result.done()) return "the toggle did not run on an accepted file" + layout;
    if (auto broken = check_second_image(*again, file, embedded, line_length); !broken.empty()) {
        return broken + " after the toggle" + layout;
    }
    return {};
}

// Makes a 512-byte header, zero after its first eight bytes, followed by data_bytes of pixels. For
// 24 lines of 40, 960 bytes fill the image. With 100 the file ends inside the third line, and from
// its 21st pixel on 0 is expected.
Bytes embedded_file(int lines, int line_length, size_t data_bytes) {
    Bytes bytes(512, 0);
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    bytes[4] = static_cast<uint8_t>(lines & 0xFF);
    bytes[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    bytes[6] = static_cast<uint8_t>(line_length & 0xFF);
    bytes[7] = static_cast<uint8_t>((line_length >> 8) & 0xFF);
    for (size_t i = 0; i < data_bytes; ++i) bytes.push_back(static_cast<uint8_t>(i * 5 + 1));
    return bytes;
}

Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

// Each input is tried in both layouts. Bytes with the embedded signature are no valid header line,
// so such an input also exercises the refusal in the second run.
std::string second_file_target(std::span<const uint8_t> input) {
    const Bytes data = data_file();
    if (auto broken = run_once(input, data, true); !broken.empty()) return broken;
    return run_once(input, data, false);
}

// The embedded seeds cover a full and a cut-off file, a line too few, a pixel too many, an
// overlong line and a broken signature. The text seeds cover plain and padded lines, a filler that
// reads as -1, a length over 4096, a letter in a field and missing fields.
std::vector<Bytes> second_file_seeds() {
    Bytes wrong_signature = embedded_file(24, 40, 960);
    wrong_signature[0] = 0x18;
    return {
        embedded_file(24, 40, 960),
        embedded_file(24, 40, 100),
        embedded_file(23, 40, 960),
        embedded_file(24, 41, 960),
        embedded_file(24, 513, 0),
        wrong_signature,
        text("    1   24   40    0\r\nthe second band"),
        text("    3   24   44    4\r\npadded"),
        text("    1   24   40  255\r\n"),
        text("    1   24 5000 4960"),
        text("  x 1   24   40    0"),
        text("    1   24"),
        Bytes{},
    };
}

}  // namespace fuzz
