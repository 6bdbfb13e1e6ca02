// The display's look-up table: entry v is the colour index (0 ... 15) that shows
// pixel value v.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/file_records.h"
#include "ui/screen.h"

namespace image {

inline constexpr int COLOUR_INDEXES = 16;

// A colour index of the 16-colour picture. The one way a computed value
// becomes a LUT entry, so that a value over 15 never slips in unseen.
class ColourIndex {
public:
    constexpr explicit ColourIndex(int index) : index_(static_cast<uint8_t>(index)) {
        assert(index >= 0 && index < COLOUR_INDEXES && "a colour index is 0 ... 15");
    }
    constexpr uint8_t value() const { return index_; }

private:
    uint8_t index_ = 0;
};

// The stretches write entries through set(), which takes a ColourIndex. A LUT
// file's 256 bytes come in and go out as they are (file_bytes()): a file may
// hold any byte, and only its low four bits reach the screen.
class Lut {
public:
    constexpr Lut() = default;
    constexpr explicit Lut(const formats::Lut& file_bytes) : entries_(file_bytes) {}

    constexpr uint8_t operator[](size_t value) const { return entries_[value]; }
    constexpr void set(size_t value, ColourIndex index) { entries_[value] = index.value(); }
    constexpr void fill(ColourIndex index) { entries_.fill(index.value()); }
    static constexpr size_t size() { return formats::Lut{}.size(); }
    constexpr auto begin() const { return entries_.begin(); }
    constexpr auto end() const { return entries_.end(); }

    // The entries as a LUT file holds them.
    constexpr const formats::Lut& file_bytes() const { return entries_; }
    constexpr formats::Lut& file_bytes() { return entries_; }

    // The drawing reads the table as bytes.
    operator ui::ColourTable() const { return entries_; }

    bool operator==(const Lut&) const = default;

private:
    formats::Lut entries_{};
};

// Sixteen levels, value v in index v / 16.
constexpr Lut initial_lut() {
    return Lut(formats::initial_lut());
}

}  // namespace image
