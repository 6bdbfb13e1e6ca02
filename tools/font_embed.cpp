// Build tool: turns 8 x 14 PSF console fonts into the code page 437 glyph table of
// the emulated adapter.
//
//   font_embed <out.cpp> <font.psf.gz> [more fonts ...]
//
// Each byte of code page 437 takes the glyph of its Unicode character (or of an
// accepted look-alike) from the first font that has it as its own; a stand-in glyph
// is taken only when no font has one of its own. A byte no font covers stays
// blank and is reported. Fonts are read through `gzip -dc`, so the tool links nothing.
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "display_facts/cp437.h"

namespace {

constexpr int GLYPH_ROWS = 14;
using Glyph = std::array<uint8_t, GLYPH_ROWS>;

// A font's glyph for a character: its own when the character comes first in the
// glyph's Unicode entry, a stand-in when the font merely lets the glyph serve for
// it (a single-line corner for a double-line one, an arrow for a triangle).
struct Mapped {
    Glyph glyph{};
    bool own = false;
};

struct Font {
    std::string path;
    std::map<char32_t, Mapped> glyphs;
};

void add_glyph(Font& font, char32_t u, const Glyph& glyph, bool own) {
    auto [it, added] = font.glyphs.try_emplace(u, Mapped{glyph, own});
    if (!added && own && !it->second.own) it->second = Mapped{glyph, true};
}

bool read_gzip(const std::string& path, std::vector<uint8_t>& bytes) {
    std::string command = "gzip -dc '" + path + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    std::array<uint8_t, 4096> chunk{};
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
    }
    return pclose(pipe) == 0 && !bytes.empty();
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

Glyph glyph_at(const std::vector<uint8_t>& b, size_t at) {
    Glyph g{};
    for (int row = 0; row < GLYPH_ROWS; ++row) g[static_cast<size_t>(row)] = b[at + static_cast<size_t>(row)];
    return g;
}

// PSF1: 2-byte magic, mode, glyph height; the Unicode table holds 16-bit values,
// 0xFFFE starts a sequence (ignored here), 0xFFFF ends a glyph's entry.
bool decode_psf1(const std::vector<uint8_t>& b, Font& font) {
    uint8_t mode = b[2];
    size_t height = b[3];
    if (height != GLYPH_ROWS) {
        std::fprintf(stderr, "font_embed: %s has %zu-line glyphs, skipped\n", font.path.c_str(), height);
        return false;
    }
    size_t count = (mode & 1) ? 512 : 256;
    size_t table = 4 + count * height;
    if ((mode & 6) == 0 || b.size() < table) return false;
    size_t glyph = 0;
    bool in_sequence = false;
    bool first = true;
    for (size_t at = table; at + 1 < b.size() && glyph < count; at += 2) {
        uint16_t u = static_cast<uint16_t>(b[at] | b[at + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
            in_sequence = false;
            first = true;
        } else if (u == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            add_glyph(font, u, glyph_at(b, 4 + glyph * height), first);
            first = false;
        }
    }
    return true;
}

// PSF2: 32-byte header; the Unicode table is UTF-8, 0xFE starts a sequence, 0xFF
// ends a glyph's entry.
bool decode_psf2(const std::vector<uint8_t>& b, Font& font) {
    if (b.size() < 32) return false;
    uint32_t header_size = le32(b, 8), flags = le32(b, 12), count = le32(b, 16);
    uint32_t glyph_bytes = le32(b, 20), height = le32(b, 24), width = le32(b, 28);
    if (height != GLYPH_ROWS || width != 8 || glyph_bytes != GLYPH_ROWS) {
        std::fprintf(stderr, "font_embed: %s is %ux%u, skipped\n", font.path.c_str(), width, height);
        return false;
    }
    size_t table = header_size + static_cast<size_t>(count) * glyph_bytes;
    if ((flags & 1) == 0 || b.size() < table) return false;
    size_t glyph = 0;
    bool in_sequence = false;
    bool first = true;
    for (size_t at = table; at < b.size() && glyph < count;) {
        uint8_t lead = b[at];
        if (lead == 0xFF) {
            ++glyph;
            in_sequence = false;
            first = true;
            ++at;
            continue;
        }
        if (lead == 0xFE) {
            in_sequence = true;
            ++at;
            continue;
        }
        char32_t u = 0;
        size_t length = 1;
        if (lead < 0x80) {
            u = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            u = lead & 0x1Fu;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            u = lead & 0x0Fu;
            length = 3;
        } else {
            u = lead & 0x07u;
            length = 4;
        }
        if (at + length > b.size()) break;
        for (size_t k = 1; k < length; ++k) u = (u << 6) | (b[at + k] & 0x3Fu);
        at += length;
        if (!in_sequence) {
            add_glyph(font, u, glyph_at(b, header_size + glyph * glyph_bytes), first);
            first = false;
        }
    }
    return true;
}

bool load_font(const std::string& path, Font& font) {
    font.path = path;
    std::vector<uint8_t> bytes;
    if (!read_gzip(path, bytes)) {
        std::fprintf(stderr, "font_embed: cannot read %s\n", path.c_str());
        return false;
    }
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) return decode_psf1(bytes, font);
    if (bytes.size() >= 4 && le32(bytes, 0) == 0x864AB572u) return decode_psf2(bytes, font);
    std::fprintf(stderr, "font_embed: %s is not a PSF font\n", path.c_str());
    return false;
}

// Look-alikes that fonts use instead of the character code page 437 names.
std::vector<char32_t> candidates(int byte) {
    std::vector<char32_t> list{pc::CP437_UNICODE[static_cast<size_t>(byte)]};
    switch (byte) {
        case 0x07:
            list.push_back(0x2219);
            break;  // bullet
        case 0x10:
            list.push_back(0x25B6);
            break;  // right-pointing triangle
        case 0x11:
            list.push_back(0x25C0);
            break;  // left-pointing triangle
        case 0xE1:
            list.push_back(0x03B2);
            break;  // sharp s drawn as beta
        case 0xE4:
            list.push_back(0x2211);
            break;  // n-ary summation
        case 0xE6:
            list.push_back(0x03BC);
            break;  // micro sign as mu
        case 0xEA:
            list.push_back(0x2126);
            break;  // ohm sign
        case 0xED:
            list.insert(list.end(), {0x03D5, 0x2205});
            break;  // phi
        case 0xEE:
            list.push_back(0x2208);
            break;  // element of
        case 0xF9:
            list.push_back(0x00B7);
            break;  // bullet operator
        case 0xFA:
            list.push_back(0x2219);
            break;  // middle dot
        case 0xFF:
            list.push_back(0x0020);
            break;  // no-break space
        default:
            break;
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: font_embed <out.cpp> <font.psf.gz> [more fonts ...]\n");
        return 2;
    }
    // Guard the fonts: an argument order of an older build rule must not overwrite one.
    const std::string out_path = argv[1];
    if (out_path.size() < 4 || out_path.compare(out_path.size() - 4, 4, ".cpp") != 0) {
        std::fprintf(stderr, "font_embed: the output %s is not a .cpp file; nothing written\n", argv[1]);
        return 2;
    }
    std::vector<Font> fonts;
    for (int i = 2; i < argc; ++i) {
        Font font;
        if (load_font(argv[i], font)) fonts.push_back(std::move(font));
    }
    if (fonts.size() != static_cast<size_t>(argc - 2)) {
        std::fprintf(stderr, "font_embed: a font could not be read\n");
        return 1;
    }

    // A glyph of the character's own, from the first font that has one, is better than
    // a stand-in from an earlier font.
    std::array<Glyph, 256> table{};
    for (int byte = 1; byte < 256; ++byte) {
        bool found = false;
        for (bool own_only : {true, false}) {
            for (const Font& font : fonts) {
                for (char32_t u : candidates(byte)) {
                    auto it = font.glyphs.find(u);
                    if (it != font.glyphs.end() && (it->second.own || !own_only)) {
                        table[static_cast<size_t>(byte)] = it->second.glyph;
                        found = true;
                        if (!own_only) {
                            std::fprintf(stderr, "font_embed: byte 0x%02X has only a stand-in glyph (from %s)\n", byte,
                                         font.path.c_str());
                        }
                        break;
                    }
                }
                if (found) break;
            }
            if (found) break;
        }
        if (!found) std::fprintf(stderr, "font_embed: warning: no glyph for byte 0x%02X, left blank\n", byte);
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "font_embed: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated by font_embed from the console fonts:\n");
    for (const Font& font : fonts) std::fprintf(out, "//   %s\n", font.path.c_str());
    std::fprintf(out, "#include \"platform/font.h\"\n\nnamespace pc {\n\n");
    std::fprintf(out, "const std::array<std::array<uint8_t, 14>, 256> FONT_8X14{{\n");
    for (int byte = 0; byte < 256; ++byte) {
        std::fprintf(out, "    {{");
        for (int row = 0; row < GLYPH_ROWS; ++row) {
            std::fprintf(out, "0x%02X%s", table[static_cast<size_t>(byte)][static_cast<size_t>(row)],
                         row + 1 < GLYPH_ROWS ? ", " : "");
        }
        std::fprintf(out, "}},  // 0x%02X\n", byte);
    }
    std::fprintf(out, "}};\n\n}  // namespace pc\n");
    bool ok = std::fclose(out) == 0;
    return ok ? 0 : 1;
}
