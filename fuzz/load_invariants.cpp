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

image::LoadItems LoadTargets::items() {
    return image::LoadItems{.store = store,
                            .selection = selection,
                            .LUT = state.LUT,
                            .palette = state.palette,
                            .dimensions = state.dimensions,
                            .view = state.view,
                            .histogram_key = state.histogram_key,
                            .selection_box = state.selection_box,
                            .image_loaded = state.image_loaded,
                            .load_parity = state.load_parity,
                            .image_masked = state.image_masked,
                            .exact_placement = state.exact_placement,
                            .line_buffer = state.line_buffer,
                            .has_file_header = state.has_file_header,
                            .header_text = state.header_text};
}

void fill_distinct_state(LoadTargets& targets) {
    image::SharedState& s = targets.state;
    std::vector<uint8_t> line(40);
    for (int l = 0; l < 24; ++l) {
        for (int p = 0; p < 40; ++p) line[static_cast<size_t>(p)] = static_cast<uint8_t>(200 + (l * 7 + p) % 50);
        image::store_line(targets.store, line, l, 40);
    }
    s.dimensions = {24, 40, 10};
    s.view = {1, 24, 1, 40, 304, 148, 304, 148};
    s.histogram_key = s.view;
    s.selection_box = {317, 156, 327, 162};
    s.image_loaded = true;
    s.load_parity = true;
    s.image_masked = true;
    s.exact_placement = false;
    for (size_t i = 0; i < s.LUT.size(); ++i) s.LUT[i] = static_cast<uint8_t>(15 - i % 16);
    for (size_t i = 0; i < s.palette.registers.size(); ++i) s.palette.registers[i] = static_cast<uint8_t>(63 - i);
    s.palette.grey_ramp = 0;
    for (size_t i = 0; i < s.header_text.size(); ++i) s.header_text[i] = static_cast<uint8_t>('A' + i % 26);
    targets.selection = {2, 20, 2, 3, 30, 3};
}

void take_snapshot(LoadTargets& targets, LoadSnapshot& snapshot) {
    snapshot.state = targets.state;
    std::memcpy(snapshot.bank0.data(), image::bank(targets.store, 0).data(), image::BANK_BYTES);
    std::memcpy(snapshot.bank1.data(), image::bank(targets.store, 1).data(), image::BANK_BYTES);
    snapshot.selection = targets.selection;
}

std::string differences_from(LoadTargets& targets, const LoadSnapshot& snapshot) {
    const image::SharedState& now = targets.state;
    const image::SharedState& was = snapshot.state;
    if (std::memcmp(image::bank(targets.store, 0).data(), snapshot.bank0.data(), image::BANK_BYTES) != 0 ||
        std::memcmp(image::bank(targets.store, 1).data(), snapshot.bank1.data(), image::BANK_BYTES) != 0) {
        return "the image in the store changed";
    }
    if (now.LUT != was.LUT) return "LUT changed";
    if (now.palette.registers != was.palette.registers || now.palette.grey_ramp != was.palette.grey_ramp) {
        return "palette changed";
    }
    if (now.dimensions.lines != was.dimensions.lines || now.dimensions.pixels != was.dimensions.pixels ||
        now.dimensions.quarter != was.dimensions.quarter) {
        return "dimensions changed";
    }
    if (auto d = compare_view(now.view, was.view, "view"); !d.empty()) return d;
    if (auto d = compare_view(now.histogram_key, was.histogram_key, "histogram_key"); !d.empty()) return d;
    if (now.selection_box.x1 != was.selection_box.x1 || now.selection_box.y1 != was.selection_box.y1 ||
        now.selection_box.x2 != was.selection_box.x2 || now.selection_box.y2 != was.selection_box.y2) {
        return "selection_box changed";
    }
    if (now.image_loaded != was.image_loaded) return "image_loaded changed";
    if (now.load_parity != was.load_parity) return "load_parity changed";
    if (now.image_masked != was.image_masked) return "image_masked changed";
    if (now.exact_placement != was.exact_placement) return "exact_placement changed";
    if (now.header_text != was.header_text) return "header_text changed";
    const image::LoadSelection& a = targets.selection;
    const image::LoadSelection& b = snapshot.selection;
    if (a.first_line != b.first_line || a.last_line != b.last_line || a.line_sample != b.line_sample ||
        a.first_pixel != b.first_pixel || a.last_pixel != b.last_pixel || a.pixel_sample != b.pixel_sample) {
        return "the load selection changed";
    }
    return {};
}

std::string check_loaded_image(const image::SharedState& state, int lines, int pixels) {
    const image::Dimensions& d = state.dimensions;
    if (lines < 1 || lines > image::MAX_LINES || pixels < 1 || pixels > image::MAX_PIXELS) {
        return "the loaded image is " + std::to_string(lines) + " x " + std::to_string(pixels) + ", outside the store";
    }
    if (d.lines != lines || d.pixels != pixels || d.quarter != (pixels - 1) / 4 + 1) {
        return "dimensions " + std::to_string(d.lines) + " x " + std::to_string(d.pixels) + " for an image of " +
               std::to_string(lines) + " x " + std::to_string(pixels);
    }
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
    if (!(state.view == expected)) return "view does not cover the loaded image";
    if (state.histogram_key.first_line != -1) return "the histogram of the old image is still valid";
    if (!state.image_loaded) return "image_loaded is clear after a load";
    if (pixels % 8 != 0 && !state.exact_placement) return "exact_placement is clear for a width not a multiple of 8";
    return {};
}

}  // namespace fuzz
