/*
 * Builds a start state with known contents, copies it, and later reports how the owners differ
 * from the copy or whether they describe a freshly loaded image. A target calls
 * fill_distinct_state first, changes what its case needs, and only then calls take_snapshot,
 * because differences_from measures against that copy. After the load under test, either
 * differences_from or check_loaded_image gives its verdict. Both return an empty string for a pass
 * and otherwise the text of the first mismatch, so the callers can hand the text on with their own
 * words around it.
 */
#include "load_invariants.h"

#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

namespace {

std::string compare_view(const image::ViewRecord& a, const image::ViewRecord& b, const char* name) {
    return a == b ? std::string() : std::string(name) + " changed";
}

}  // namespace

// The targets read a load's results back from the same LoadTargets, so the items have to stand for
// its members and must not be used after it is gone.
image::LoadItems LoadTargets::items() {
    return image::LoadItems{.store = store,
                            .image = state.image,
                            .display = state.display,
                            .histogram_cache = state.histogram_cache,
                            .selection = state.selection};
}

void fill_distinct_state(LoadTargets& targets) {
    image::SharedState& s = targets.state;
    std::vector<uint8_t> line(40);
    for (int l = 0; l < 24; ++l) {
        for (int p = 0; p < 40; ++p) line[static_cast<size_t>(p)] = static_cast<uint8_t>(200 + (l * 7 + p) % 50);
        image::store_line(targets.store, line, l, 40);
    }
    // These numbers obey the rules check_loaded_image applies to 24 lines of 40 pixels: quarter is
    // (40 - 1) / 4 + 1 = 10, x is (300 + 4) / 8 * 8 = 304 and y is (320 - 24) / 2 = 148.
    // second_file_target relies on that, since it expects dimensions and view to pass unchanged.
    s.image.dimensions = {24, 40, 10};
    s.image.view = {1, 24, 1, 40, 304, 148, 304, 148};
    // The key equals the view, so the histogram counts as valid here and a load that forgets to
    // invalidate it is noticed.
    s.histogram_cache.histogram_key = s.image.view;
    s.selection.selection_box = {317, 156, 327, 162};
    s.image.image_loaded = true;
    s.image.load_parity = true;
    s.image.image_masked = true;
    s.display.exact_placement = false;
    for (size_t i = 0; i < s.display.LUT.size(); ++i) s.display.LUT.file_bytes()[i] = static_cast<uint8_t>(15 - i % 16);
    for (size_t i = 0; i < s.display.palette.registers.size(); ++i)
        s.display.palette.registers[i] = static_cast<uint8_t>(63 - i);
    s.display.palette.grey_ramp = 0;
    for (size_t i = 0; i < s.image.header_text.size(); ++i) s.image.header_text[i] = static_cast<uint8_t>('A' + i % 26);
    // selection is a reference into state.image, so this also sets state.image.load_selection, and
    // the snapshot's state carries the same values.
    targets.selection = {2, 20, 2, 3, 30, 3};
}

void take_snapshot(LoadTargets& targets, LoadSnapshot& snapshot) {
    snapshot.state = targets.state;
    std::memcpy(snapshot.bank0.data(), image::bank(targets.store, 0).data(), image::BANK_BYTES);
    std::memcpy(snapshot.bank1.data(), image::bank(targets.store, 1).data(), image::BANK_BYTES);
    // The snapshot's selection is a value of its own, not a reference, so later writes to targets
    // leave it alone.
    snapshot.selection = targets.selection;
}

std::string differences_from(LoadTargets& targets, const LoadSnapshot& snapshot) {
    const image::SharedState& now = targets.state;
    const image::SharedState& was = snapshot.state;
    // The banks are compared whole, beyond the lines and pixels of the image, so a stray write
    // outside the picture is reported too.
    if (std::memcmp(image::bank(targets.store, 0).data(), snapshot.bank0.data(), image::BANK_BYTES) != 0 ||
        std::memcmp(image::bank(targets.store, 1).data(), snapshot.bank1.data(), image::BANK_BYTES) != 0) {
        return "the image in the store changed";
    }
    if (now.display.LUT != was.display.LUT) return "LUT changed";
    if (now.display.palette.registers != was.display.palette.registers ||
        now.display.palette.grey_ramp != was.display.palette.grey_ramp) {
        return "palette changed";
    }
    if (now.image.dimensions.lines != was.image.dimensions.lines ||
        now.image.dimensions.pixels != was.image.dimensions.pixels ||
        now.image.dimensions.quarter != was.image.dimensions.quarter) {
        return "dimensions changed";
    }
    if (auto d = compare_view(now.image.view, was.image.view, "view"); !d.empty()) return d;
    if (auto d = compare_view(now.histogram_cache.histogram_key, was.histogram_cache.histogram_key, "histogram_key");
        !d.empty())
        return d;
    if (now.selection.selection_box.x1 != was.selection.selection_box.x1 ||
        now.selection.selection_box.y1 != was.selection.selection_box.y1 ||
        now.selection.selection_box.x2 != was.selection.selection_box.x2 ||
        now.selection.selection_box.y2 != was.selection.selection_box.y2) {
        return "selection_box changed";
    }
    if (now.image.image_loaded != was.image.image_loaded) return "image_loaded changed";
    if (now.image.load_parity != was.image.load_parity) return "load_parity changed";
    if (now.image.image_masked != was.image.image_masked) return "image_masked changed";
    if (now.display.exact_placement != was.display.exact_placement) return "exact_placement changed";
    if (now.image.header_text != was.image.header_text) return "header_text changed";
    const image::LoadSelection& a = targets.selection;
    const image::LoadSelection& b = snapshot.selection;
    if (a.first_line != b.first_line || a.last_line != b.last_line || a.line_sample != b.line_sample ||
        a.first_pixel != b.first_pixel || a.last_pixel != b.last_pixel || a.pixel_sample != b.pixel_sample) {
        return "the load selection changed";
    }
    return {};
}

std::string check_loaded_image(const image::SharedState& state, int lines, int pixels) {
    const image::Dimensions& d = state.image.dimensions;
    // The limits come first because the position arithmetic and the int16_t casts below count on a
    // size that fits the store. Both maximums are themselves allowed.
    if (lines < 1 || lines > image::MAX_LINES || pixels < 1 || pixels > image::MAX_PIXELS) {
        return "the loaded image is " + std::to_string(lines) + " x " + std::to_string(pixels) + ", outside the store";
    }
    // quarter is the width divided by 4 and rounded up: 40 pixels give 10, 41 give 11.
    if (d.lines != lines || d.pixels != pixels || d.quarter != (pixels - 1) / 4 + 1) {
        return "dimensions " + std::to_string(d.lines) + " x " + std::to_string(d.pixels) + " for an image of " +
               std::to_string(lines) + " x " + std::to_string(pixels);
    }
    // The image is centred on 640 columns and its left edge goes to the nearest multiple of 8: 100
    // pixels give 270, then 274 / 8 * 8 = 272. The top edge is centred on 320 rows without such
    // rounding.
    const int x0 = ((640 - pixels) / 2 + 4) / 8 * 8;
    const int y0 = (320 - lines) / 2;
    const image::ViewRecord expected{1,
                                     static_cast<int16_t>(lines),
                                     1,
                                     static_cast<int16_t>(pixels),
                                     static_cast<int16_t>(x0),
                                     static_cast<int16_t>(y0),
                                     static_cast<int16_t>(x0),
                                     static_cast<int16_t>(y0)};
    if (!(state.image.view == expected)) return "view does not cover the loaded image";
    // A first_line of -1 marks the key as matching no view, as view lines count from 1.
    if (state.histogram_cache.histogram_key.first_line != -1) return "the histogram of the old image is still valid";
    if (!state.image.image_loaded) return "image_loaded is clear after a load";
    // The rule holds in one direction only: a width of 13 needs the flag, while a width of 40
    // passes with it set or clear.
    if (pixels % 8 != 0 && !state.display.exact_placement)
        return "exact_placement is clear for a width not a multiple of 8";
    return {};
}

}  // namespace fuzz
