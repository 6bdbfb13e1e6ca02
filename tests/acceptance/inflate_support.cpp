/*
 * Decodes a zlib stream into bytes. zlib_inflate checks the header, walks the blocks with one
 * BitReader and compares the checksum at the end. Compressed blocks first build two Huffman codes,
 * from fixed lengths or from lengths in the stream, and then share inflate_codes. All blocks
 * append to the same output, so a copy may reach back into an earlier block. Failures return false
 * with a reason in error, and out may then hold a partial result.
 */
#include <array>

#include "inflate.h"

namespace acceptance {
namespace {

constexpr int MAX_BITS = 15;

// Hands out bits from the low end of each byte: from 0x05, bits(1) gives 1 and then bits(2) gives
// 2. Bytes are fetched only when needed, so fewer than 8 bits are left over between calls. overrun
// stays set once the input has run out, so callers may check it after several reads.
struct BitReader {
    std::span<const uint8_t> in;
    size_t position = 0;
    uint32_t bit_buffer = 0;
    int bit_count = 0;
    bool overrun = false;

    // A need of 0 reads nothing and returns 0, which the table entries without extra bits rely on.
    uint32_t bits(int need) {
        while (bit_count < need) {
            if (position >= in.size()) {
                overrun = true;
                return 0;
            }
            bit_buffer |= static_cast<uint32_t>(in[position++]) << bit_count;
            bit_count += 8;
        }
        const uint32_t value = bit_buffer & ((1u << need) - 1);
        bit_buffer >>= need;
        bit_count -= need;
        return value;
    }
    // Drops the rest of a partly used byte; position already points at the next whole one.
    void align() {
        bit_buffer = 0;
        bit_count = 0;
    }
};

// Canonical Huffman code: counts per length and symbols in code order.
struct Huffman {
    // count[0] holds the symbols that have no code; decode starts at length 1 and skips it.
    std::array<uint16_t, MAX_BITS + 1> count{};
    std::array<uint16_t, 320> symbol{};
};

// Lengths must not exceed MAX_BITS. left is the number of codes still free at each length: three
// codes of length 1 give 2 - 3 = -1 and are refused. A code that leaves some values unused is
// accepted, and decode returns -1 on meeting one of those.
bool build(Huffman& h, std::span<const uint8_t> lengths) {
    h.count.fill(0);
    for (uint8_t len : lengths) ++h.count[len];
    int left = 1;
    for (int len = 1; len <= MAX_BITS; ++len) {
        left = left * 2 - h.count[static_cast<size_t>(len)];
        if (left < 0) return false;  // over-subscribed
    }
    // offsets[len] is where the symbols of that length begin in h.symbol. Filling in ascending
    // symbol order gives the canonical order that decode expects.
    std::array<uint16_t, MAX_BITS + 1> offsets{};
    for (int len = 1; len < MAX_BITS; ++len) {
        offsets[static_cast<size_t>(len + 1)] =
            static_cast<uint16_t>(offsets[static_cast<size_t>(len)] + h.count[static_cast<size_t>(len)]);
    }
    for (size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) h.symbol[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
    }
    return true;
}

// Reads a code bit by bit from its high end. first is the lowest code of the current length and
// index the position of its symbol. With lengths 1, 2, 2 for symbols 0, 1, 2, the bits 1, 1 fail
// at length 1; at length 2, code is 3, first is 2 and index is 1, which gives symbol[1 + 1] = 2.
// Returns -1 when the input ends or no code fits.
int decode(BitReader& br, const Huffman& h) {
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        code |= static_cast<int>(br.bits(1));
        if (br.overrun) return -1;
        const int count = h.count[static_cast<size_t>(len)];
        if (code - count < first) return h.symbol[static_cast<size_t>(index + (code - first))];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

// A copy length is the base plus the value of the extra bits: symbol 269 is entry 12, base 19 with
// 2 extra bits, so 19 to 22. Distances work the same way with the next two tables.
constexpr std::array<uint16_t, 29> LENGTH_BASE{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LENGTH_EXTRA{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DISTANCE_BASE{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DISTANCE_EXTRA{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflate_codes(BitReader& br, const Huffman& lengths, const Huffman& distances, std::vector<uint8_t>& out,
                   std::string& error) {
    for (;;) {
        int symbol = decode(br, lengths);
        if (symbol < 0) return error = "bad literal/length code", false;
        if (symbol < 256) {
            out.push_back(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        symbol -= 257;
        // The fixed code also has codes for symbols 286 and 287, which stand for no length.
        if (symbol >= 29) return error = "bad length symbol", false;
        const size_t length =
            LENGTH_BASE[static_cast<size_t>(symbol)] + br.bits(LENGTH_EXTRA[static_cast<size_t>(symbol)]);
        const int d = decode(br, distances);
        if (d < 0 || d >= 30) return error = "bad distance code", false;
        const size_t distance = DISTANCE_BASE[static_cast<size_t>(d)] + br.bits(DISTANCE_EXTRA[static_cast<size_t>(d)]);
        if (br.overrun) return error = "stream ends inside a block", false;
        // Must come before the copy, whose index would otherwise wrap below zero.
        if (distance > out.size()) return error = "distance before the start", false;
        // Goes byte by byte because the source may overlap what is being written: distance 1 and
        // length 4 repeat the last byte four times.
        for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

bool fixed_block(BitReader& br, std::vector<uint8_t>& out, std::string& error) {
    std::array<uint8_t, 288> lengths{};
    // The lengths alone define the code, as build assigns the values in canonical order. The
    // distance code uses 30 of the 32 five-bit values, and decode rejects the other two.
    for (size_t s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<uint8_t, 30> distance_lengths{};
    distance_lengths.fill(5);
    Huffman lit;
    Huffman dist;
    build(lit, lengths);
    build(dist, distance_lengths);
    return inflate_codes(br, lit, dist, out, error);
}

bool dynamic_block(BitReader& br, std::vector<uint8_t>& out, std::string& error) {
    constexpr std::array<uint8_t, 19> ORDER{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // The 5-bit fields could give up to 288 and 32; the check below holds them to 286 and 30,
    // which also keeps them within the 316 entries of lengths.
    const size_t nlen = br.bits(5) + 257;
    const size_t ndist = br.bits(5) + 1;
    const size_t ncode = br.bits(4) + 4;
    if (nlen > 286 || ndist > 30) return error = "bad code counts", false;
    std::array<uint8_t, 19> code_lengths{};
    // Lengths not sent stay 0, meaning the symbol is unused.
    for (size_t i = 0; i < ncode; ++i) code_lengths[ORDER[i]] = static_cast<uint8_t>(br.bits(3));
    Huffman code_code;
    if (!build(code_code, code_lengths)) return error = "bad code-length code", false;
    std::array<uint8_t, 316> lengths{};
    size_t index = 0;
    // Literal and distance lengths form one sequence, so a repeat may run from the first set into
    // the second.
    while (index < nlen + ndist) {
        const int symbol = decode(br, code_code);
        if (symbol < 0) return error = "bad code length", false;
        if (symbol < 16) {
            lengths[index++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t value = 0;
        size_t repeat = 0;
        // 16 repeats the previous length 3 to 6 times; 17 and 18 write 3 to 10 and 11 to 138
        // zeros.
        if (symbol == 16) {
            if (index == 0) return error = "repeat with no length", false;
            value = lengths[index - 1];
            repeat = 3 + br.bits(2);
        } else if (symbol == 17) {
            repeat = 3 + br.bits(3);
        } else {
            repeat = 11 + br.bits(7);
        }
        if (index + repeat > nlen + ndist) return error = "too many lengths", false;
        while (repeat-- > 0) lengths[index++] = value;
    }
    Huffman lit;
    Huffman dist;
    if (!build(lit, std::span(lengths).first(nlen)) || !build(dist, std::span(lengths).subspan(nlen, ndist))) {
        return error = "bad literal or distance code", false;
    }
    return inflate_codes(br, lit, dist, out, error);
}

// Reducing after every byte keeps both sums far below 32 bits. The single byte 97 gives a = b =
// 98, so 0x00620062.
uint32_t adler32(std::span<const uint8_t> data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

bool zlib_inflate(std::span<const uint8_t> stream, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    // Needs 2 header bytes and 4 of checksum. The method must be deflate, the header read as one
    // number a multiple of 31, and no preset dictionary asked for.
    if (stream.size() < 6 || (stream[0] & 0x0F) != 8 || ((stream[0] << 8) | stream[1]) % 31 != 0 ||
        (stream[1] & 0x20)) {
        return error = "not a zlib stream", false;
    }
    // Leaves out the header and the checksum, so a damaged block cannot take checksum bytes as
    // data.
    BitReader br{stream.subspan(2, stream.size() - 6)};
    bool last = false;
    while (!last) {
        last = br.bits(1) == 1;
        const uint32_t type = br.bits(2);
        if (br.overrun) return error = "stream ends before its last block", false;
        if (type == 0) {
            br.align();
            if (br.position + 4 > br.in.size()) return error = "short stored block", false;
            const size_t len = br.in[br.position] | (br.in[br.position + 1] << 8);
            const size_t nlen = br.in[br.position + 2] | (br.in[br.position + 3] << 8);
            br.position += 4;
            // The second length is the first with its bits inverted: 0x001D goes with 0xFFE2.
            if ((len ^ 0xFFFF) != nlen || br.position + len > br.in.size()) return error = "bad stored block", false;
            out.insert(out.end(), br.in.begin() + static_cast<std::ptrdiff_t>(br.position),
                       br.in.begin() + static_cast<std::ptrdiff_t>(br.position + len));
            br.position += len;
        } else if (type == 1) {
            if (!fixed_block(br, out, error)) return false;
        } else if (type == 2) {
            if (!dynamic_block(br, out, error)) return false;
        } else {
            return error = "reserved block type", false;
        }
    }
    // The checksum is stored high byte first, unlike the block lengths above, and covers the
    // decoded bytes.
    const auto tail = stream.last(4);
    const uint32_t want = (uint32_t{tail[0]} << 24) | (uint32_t{tail[1]} << 16) | (uint32_t{tail[2]} << 8) | tail[3];
    if (adler32(out) != want) return error = "Adler-32 mismatch", false;
    return true;
}

}  // namespace acceptance
