// Writes the folder of sample data the workbench opens in: two co-registered
// bands of one synthetic landscape, a noisy copy of the red band, a narrow and
// a wide scene, an old-format
// pair, a LUT, an EGA palette and a 256-colour palette. Everything comes from
// integer arithmetic on fixed seeds, so every build writes the same bytes.
//
//     sample_scenes <out dir>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t CTRL_Z = 26;  // ends a header text

// A well-mixed 32-bit hash of a position and a seed.
uint32_t hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Noise in -amplitude ... amplitude, new at every pixel.
int grain(int x, int y, uint32_t seed, int amplitude) {
    return static_cast<int>(hash(x, y, seed) % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
}

// Smooth noise 0 ... 255: random values on a grid of `cell` pixels, blended with
// a cubic ease so that rivers and shores curve instead of bending.
int smooth(int x, int y, int cell, uint32_t seed) {
    const int gx = x / cell;
    const int gy = y / cell;
    auto ease = [cell](int f) { return f * f * (3 * cell - 2 * f) / (cell * cell); };
    const int fx = ease(x % cell);
    const int fy = ease(y % cell);
    auto corner = [&](int cx, int cy) { return static_cast<int>(hash(cx, cy, seed) & 0xFF); };
    const int top = corner(gx, gy) * (cell - fx) + corner(gx + 1, gy) * fx;
    const int bottom = corner(gx, gy + 1) * (cell - fx) + corner(gx + 1, gy + 1) * fx;
    return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

enum class Cover { FOREST, GRASS, CROP, BARE_SOIL, STUBBLE, WATER, BUILDING, STREET };

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Lake {
    int cx = 0;
    int cy = 0;
    int rx = 1;
    int ry = 1;
};

// Where the features of one landscape lie, in pixels of its own grid.
struct Layout {
    uint32_t seed = 1;
    int river_y = 128;     // the river's mean line
    int river_swing = 40;  // how far it meanders from it
    std::vector<Rect> towns;
    std::vector<Lake> lakes;
    std::vector<Rect> farmland;
};

Cover cover_at(const Layout& layout, int x, int y) {
    const int meander = 3 * (smooth(x, 0, 96, layout.seed + 1) - 128) + (smooth(x, 0, 29, layout.seed + 6) - 128);
    const int centre = layout.river_y + meander * layout.river_swing / 512;
    const int half_width = 3 + smooth(x, 7, 40, layout.seed + 2) / 64;
    if (std::abs(y - centre) <= half_width) return Cover::WATER;
    for (const Lake& lake : layout.lakes) {
        const int64_t dx = x - lake.cx;
        const int64_t dy = y - lake.cy;
        // The shore wanders by up to a fifth of the radius.
        const int64_t wobble = 1000 + (smooth(x, y, 12, layout.seed + 3) - 128) * 200 / 128;
        if ((dx * dx * 1000 * 1000) / (lake.rx * lake.rx) + (dy * dy * 1000 * 1000) / (lake.ry * lake.ry) <
            wobble * wobble) {
            return Cover::WATER;
        }
    }
    for (const Rect& town : layout.towns) {
        if (!town.contains(x, y)) continue;
        const int bx = (x - town.left) % 16;
        const int by = (y - town.top) % 14;
        return bx < 2 || by < 2 ? Cover::STREET : Cover::BUILDING;
    }
    for (const Rect& farm : layout.farmland) {
        if (!farm.contains(x, y)) continue;
        const int px = (x - farm.left) / 28;
        const int py = (y - farm.top) / 20;
        switch (hash(px, py, layout.seed + 4) % 5) {
            case 0:
            case 1:
                return Cover::CROP;
            case 2:
                return Cover::BARE_SOIL;
            case 3:
                return Cover::STUBBLE;
            default:
                return Cover::GRASS;
        }
    }
    return smooth(x, y, 24, layout.seed + 5) < 100 ? Cover::GRASS : Cover::FOREST;
}

struct Reflectance {
    int red = 0;
    int nir = 0;
};

// Typical values of each cover in the red and the near-infrared band.
Reflectance reflectance(const Layout& layout, Cover cover, int x, int y) {
    const uint32_t s = layout.seed;
    switch (cover) {
        case Cover::FOREST:
            return {30 + grain(x, y, s + 10, 6), 160 + smooth(x, y, 6, s + 11) / 8 + grain(x, y, s + 12, 10)};
        case Cover::GRASS:
            return {48 + grain(x, y, s + 10, 6), 135 + grain(x, y, s + 12, 10)};
        case Cover::CROP:
            return {38 + grain(x, y, s + 10, 4), 190 + grain(x, y, s + 12, 12)};
        case Cover::BARE_SOIL:
            return {118 + grain(x, y, s + 10, 10), 132 + grain(x, y, s + 12, 10)};
        case Cover::STUBBLE:
            return {88 + grain(x, y, s + 10, 8), 118 + grain(x, y, s + 12, 8)};
        case Cover::WATER:
            return {22 + grain(x, y, s + 10, 3), 10 + grain(x, y, s + 12, 3)};
        case Cover::BUILDING: {
            const int block = static_cast<int>(hash(x / 16, y / 14, s + 13) % 60);
            return {150 + block + grain(x, y, s + 10, 5), 100 + block / 2 + grain(x, y, s + 12, 5)};
        }
        case Cover::STREET:
            return {178 + grain(x, y, s + 10, 4), 118 + grain(x, y, s + 12, 4)};
    }
    return {};
}

uint8_t clamp_byte(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// One band of a landscape: lines x pixels, top line first.
Bytes band(const Layout& layout, int lines, int pixels, bool near_infrared) {
    Bytes bytes;
    bytes.reserve(static_cast<size_t>(lines * pixels));
    for (int y = 0; y < lines; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const Reflectance r = reflectance(layout, cover_at(layout, x, y), x, y);
            bytes.push_back(clamp_byte(near_infrared ? r.nir : r.red));
        }
    }
    return bytes;
}

// Salt-and-pepper noise, as a faulty detector or a bad transmission leaves it:
// about one pixel in twelve is 0 or 255, the rest keep their values.
Bytes with_impulse_noise(const Bytes& source, int pixels, uint32_t seed) {
    Bytes bytes = source;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto x = static_cast<int32_t>(i % static_cast<size_t>(pixels));
        const auto y = static_cast<int32_t>(i / static_cast<size_t>(pixels));
        const uint32_t h = hash(x, y, seed);
        if (h % 12 == 0) bytes[i] = (h >> 8) % 2 == 0 ? 0 : 255;
    }
    return bytes;
}

Bytes cut(const Bytes& source, int source_pixels, int left, int top, int pixels, int lines) {
    Bytes bytes;
    for (int y = top; y < top + lines; ++y) {
        const auto start = source.begin() + y * source_pixels + left;
        bytes.insert(bytes.end(), start, start + pixels);
    }
    return bytes;
}

// The 503 bytes of a header text: the text, Ctrl-Z, then zeros.
std::array<uint8_t, 503> header_text(std::string_view text) {
    std::array<uint8_t, 503> bytes{};
    const size_t n = std::min(text.size(), bytes.size() - 1);
    std::copy_n(text.begin(), n, bytes.begin());
    bytes[n] = CTRL_Z;
    return bytes;
}

Bytes embedded_file(int lines, int pixels, const Bytes& pixels_bytes, std::string_view text) {
    Bytes bytes{0x19,
                0xF2,
                0x18,
                0xFB,
                static_cast<uint8_t>(lines & 0xFF),
                static_cast<uint8_t>(lines >> 8),
                static_cast<uint8_t>(pixels & 0xFF),
                static_cast<uint8_t>(pixels >> 8),
                0};
    const auto text_bytes = header_text(text);
    bytes.insert(bytes.end(), text_bytes.begin(), text_bytes.end());
    bytes.insert(bytes.end(), pixels_bytes.begin(), pixels_bytes.end());
    return bytes;
}

// The text header of the old two-file format: four 5-character numbers, then the text.
Bytes separate_header(int lines, int pixels, std::string_view text) {
    std::array<char, 32> first{};
    std::snprintf(first.data(), first.size(), "%5d%5d%5d%5d", 1, lines, pixels, 0);
    Bytes bytes(first.data(), first.data() + 20);
    const std::string rest = "\r\n" + std::string(text);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    bytes.push_back(CTRL_Z);
    return bytes;
}

bool write(const std::string& directory, const std::string& name, const Bytes& bytes) {
    std::ofstream out(directory + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "sample_scenes: cannot write %s/%s\n", directory.c_str(), name.c_str());
    return static_cast<bool>(out);
}

// A LUT that spreads the red band's values 20 ... 200 over the 16 colours.
Bytes red_stretch_lut() {
    Bytes lut(256);
    for (int v = 0; v < 256; ++v) lut[static_cast<size_t>(v)] = clamp_byte(std::clamp((v - 20) * 16 / 180, 0, 15));
    return lut;
}

// EGA palette registers from black through blue, green, yellow and red to white.
Bytes ega_palette() {
    Bytes bytes{0, 1, 57, 3, 59, 2, 58, 62, 20, 4, 60, 5, 61, 56, 7, 63};
    bytes.insert(bytes.end(), {0, 0, 0, 0});  // grey_ramp 0: the registers are EGA colours
    return bytes;
}

// 256 colour-table entries (red, green, blue 0 ... 63, then 0) running from dark blue to red.
Bytes rainbow_palette() {
    Bytes bytes;
    for (int k = 0; k < 256; ++k) {
        const int phase = k / 64;  // four legs: blue to cyan, cyan to green, green to yellow, yellow to red
        const int t = k % 64;
        int r = 0;
        int g = 0;
        int b = 0;
        switch (phase) {
            case 0:
                r = 0, g = t, b = 32 + t / 2;
                break;
            case 1:
                r = 0, g = 63, b = 63 - t;
                break;
            case 2:
                r = t, g = 63, b = 0;
                break;
            default:
                r = 63, g = 63 - t, b = 0;
                break;
        }
        bytes.insert(bytes.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0});
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_scenes <out dir>\n");
        return 2;
    }
    const std::string out = argv[1];

    const Layout land{7, 140, 45, {{32, 16, 160, 86}}, {{420, 62, 55, 30}}, {{220, 176, 512, 256}}};
    const Bytes red = band(land, 256, 512, false);
    const Bytes nir = band(land, 256, 512, true);

    const Layout wide_land{23,
                           110,
                           60,
                           {{80, 20, 240, 70}, {700, 140, 830, 196}},
                           {{520, 40, 70, 26}},
                           {{300, 130, 640, 200}, {860, 10, 1000, 90}}};
    const Bytes wide = band(wide_land, 200, 1000, true);

    const Layout old_land{41, 60, 25, {{220, 120, 310, 190}}, {}, {{0, 110, 200, 200}}};
    const Bytes old_red = band(old_land, 200, 320, false);

    bool ok = true;
    ok &= write(out, "LANDRED.DAT",
                embedded_file(256, 512, red,
                              "Synthetic landscape, red band, 512 x 256 pixels.\r\n"
                              "Forest, grassland, fields, a river, a lake and a town;\r\n"
                              "co-registered with LANDNIR.DAT.\r\n"));
    ok &= write(out, "LANDNIR.DAT",
                embedded_file(256, 512, nir,
                              "Synthetic landscape, near-infrared band, 512 x 256 pixels.\r\n"
                              "Vegetation is bright, water dark; co-registered with LANDRED.DAT.\r\n"));
    ok &= write(out, "NOISY.DAT",
                embedded_file(256, 512, with_impulse_noise(red, 512, 97),
                              "LANDRED.DAT with salt-and-pepper noise: about one pixel in twelve\r\n"
                              "is 0 or 255. A median filter takes it out.\r\n"));
    ok &= write(out, "NARROW.DAT",
                embedded_file(100, 100, cut(nir, 512, 370, 20, 100, 100),
                              "The lake of LANDNIR.DAT, 100 x 100 pixels from pixel 371, line 21.\r\n"
                              "Its width is no multiple of 8, so it is drawn pixel by pixel.\r\n"));
    ok &= write(out, "WIDE.DAT",
                embedded_file(200, 1000, wide,
                              "A wide synthetic scene, near-infrared band, 1000 x 200 pixels.\r\n"
                              "Wider than the 512 pixels in memory: load it as a subimage.\r\n"));
    ok &= write(out, "OLDFMT.HDR",
                separate_header(200, 320,
                                "Old two-file format: this header and the lines in OLDFMT.DAT.\r\n"
                                "Synthetic red band, 320 x 200 pixels.\r\n"));
    ok &= write(out, "OLDFMT.DAT", old_red);
    ok &= write(out, "STRETCH.STR", red_stretch_lut());
    ok &= write(out, "COLOURS.PAL", ega_palette());
    ok &= write(out, "RAINBOW.VGA", rainbow_palette());
    return ok ? 0 : 1;
}
