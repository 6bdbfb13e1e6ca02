// The line operations are written as plain loops over fixed-length blocks of a
// line so that the compiler turns them into vector code; every output byte is
// the one the scalar definition in the comments gives. The output line is a
// line of its own: a block moved back over pixels already written reads the
// input lines again.
#include "engines/line_filters.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <type_traits>

namespace filters {

namespace {

void check_lines(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                 std::span<uint8_t> out) {
    assert(above.size() == centre.size() && below.size() == centre.size() && out.size() == centre.size() &&
           "the three input lines and the output line have one length");
    (void)above;
    (void)centre;
    (void)below;
    (void)out;
}

// The first and last pixel of the centre line stay; true when there is nothing else to compute.
bool copy_ends(std::span<const uint8_t> centre, std::span<uint8_t> out) {
    const size_t n = centre.size();
    if (n == 0) return true;
    out[0] = centre[0];
    out[n - 1] = centre[n - 1];
    if (n == 2) out[1] = centre[1];
    return n < 3;
}

// By value, unlike std::min and std::max, so that the compiler keeps them in vector registers.
inline uint8_t lesser(uint8_t a, uint8_t b) {
    return a < b ? a : b;
}

inline uint8_t greater(uint8_t a, uint8_t b) {
    return a < b ? b : a;
}

constexpr size_t BLOCK = 64;

// Calls block(first, length) over x = 0 ... count - 1 in blocks of the fixed
// length BLOCK, the last block moved back to end at count (it repeats a few
// pixels). Every block is then one whole vector loop, with no
// pixel-at-a-time remainder, which on a 1,024-pixel line would cost as much
// as all the blocks. A line shorter than a block is one block of its length.
template <size_t LENGTH = BLOCK, typename Block>
inline void for_each_block(size_t count, Block block) {
    if (count < LENGTH) {
        block(size_t{0}, count);
        return;
    }
    for (size_t first = 0;; first += LENGTH) {
        first = std::min(first, count - LENGTH);
        block(first, std::integral_constant<size_t, LENGTH>{});
        if (first + LENGTH == count) return;
    }
}

template <typename Pixel>
inline void for_each_pixel(size_t count, Pixel pixel) {
    for_each_block(count, [&](size_t first, auto length) {
        for (size_t i = 0; i < length; ++i) pixel(first + i);
    });
}

// The texture of nine values from S, their sum, and Q, the sum of their
// squares. In single precision it is m = S / 9, m2 = m x m, q = Q / 9, then
// floor(q - m2 + 0.5) clipped to 0 ... 255. For every S up to 9 x 255 and
// every Q up to 9 x 255^2 that is the byte of the exact variance D / 81,
// D = 9Q - S^2, rounded to the nearest integer and clipped. (The float steps
// err by up to about 0.007, a little more than the 1 / 162 by which the exact
// variance can miss a half, but never where it does: the two were compared
// over all those pairs of S and Q.) So the texture needs no division. D is
// the sum of the squares of the differences of all pairs of the nine values,
// never negative, and reaches 255 at D = 20,615; below that, round(D / 81) is
// floor((2D + 81) / 162), which is a 16-bit multiplication keeping the high
// half, shifted by 7 (exact for every 2D + 81 up to 41,311).
inline uint8_t rounded_variance(int32_t sum, int32_t squares) {
    const auto d = static_cast<uint32_t>(9 * squares - sum * sum);
    const auto held = static_cast<uint16_t>(d < 20615u ? d : 20615u);
    const auto x = static_cast<uint16_t>(2 * held + 81);
    return static_cast<uint8_t>(static_cast<uint16_t>((uint32_t{x} * 51782u) >> 16) >> 7);
}

struct Column {
    uint8_t low;
    uint8_t mid;
    uint8_t high;
};

inline Column sorted_column(uint8_t a, uint8_t b, uint8_t d) {
    const uint8_t lo_ab = lesser(a, b);
    const uint8_t hi_ab = greater(a, b);
    const uint8_t lo_rest = lesser(hi_ab, d);
    return {lesser(lo_ab, lo_rest), greater(lo_ab, lo_rest), greater(hi_ab, d)};
}

// The kernel's sum over columns 0 ... 2 of the three lines from the given
// pixels on: products and sum modulo 65,536, the low 16 bits of the exact sum.
inline int16_t weighted_sum(const std::array<uint16_t, 9>& c, const uint8_t* a, const uint8_t* b, const uint8_t* d) {
    const auto sum = static_cast<uint16_t>(c[0] * a[0] + c[1] * a[1] + c[2] * a[2] + c[3] * b[0] + c[4] * b[1] +
                                           c[5] * b[2] + c[6] * d[0] + c[7] * d[1] + c[8] * d[2]);
    return static_cast<int16_t>(sum);
}

// What follows the weighted sum, all in 16-bit lanes: the division by a fixed
// divisor truncating toward zero, the offset and the clipping.
//
// The division of the magnitude N of the sum (at most 32,768) by D = |divisor|
// >= 2 is floor(N x M / 2^(15 + l)), with l the least integer where D <= 2^l
// and M = ceil(2^(15 + l) / D), which is below 2^16. This is floor(N / D)
// exactly: with e = M x D - 2^(15 + l), 0 <= e < D, N x M / 2^(15 + l) is
// N / D + N x e / (D x 2^(15 + l)), and N x e < 2^15 x 2^l, so the added part
// is below 1 / D: it never carries N / D past the next integer. The sign put
// back afterwards makes it truncation toward zero, and the quotient q is at
// most 16,384 in size. Dividing by 1 is q = s; by -1, q = -s = ~s + 1, taken as
// ~s with the 1 moved into the offset, so that -(-32,768) needs no 17th bit.
//
// clip(q + offset) is clip(clamp(q, low, high) + offset) with low = -offset
// and high = 255 - offset, both held to the 16-bit range: a q below low gives
// 0 either way, one above high 255, and a bound that had to be held back lies
// beyond every 16-bit q. The clamped sum is then between -1 and 255, so the
// addition wraps in 16 bits harmlessly.
struct KernelFinish {
    bool unit = false;        // the divisor is 1 or -1
    uint16_t invert = 0;      // all ones for the divisor -1: q = ~s
    uint16_t multiplier = 0;  // M
    int shift = 0;            // l - 1: the multiplication keeps the high 16 bits
    uint16_t sign_mask = 0;   // all ones for a negative divisor
    int16_t low = 0;
    int16_t high = 0;
    uint16_t offset = 0;  // modulo 65,536
};

int16_t to_16_bits(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

KernelFinish kernel_finish(const Kernel& kernel) {
    KernelFinish finish;
    const int divisor = kernel.divisor;
    int offset = kernel.offset;
    const auto d = static_cast<uint32_t>(divisor < 0 ? -divisor : divisor);
    finish.sign_mask = divisor < 0 ? uint16_t{0xFFFF} : uint16_t{0};
    if (d == 1) {
        finish.unit = true;
        if (divisor < 0) {
            finish.invert = 0xFFFF;
            offset += 1;
        }
    } else {
        int l = 1;
        while ((uint32_t{1} << l) < d) ++l;
        const uint64_t power = uint64_t{1} << (15 + l);
        finish.multiplier = static_cast<uint16_t>((power + d - 1) / d);
        finish.shift = l - 1;
    }
    finish.low = to_16_bits(-offset);
    finish.high = to_16_bits(255 - offset);
    finish.offset = static_cast<uint16_t>(offset);
    return finish;
}

inline uint8_t clamp_and_offset(const KernelFinish& finish, int16_t q) {
    const int16_t held = q < finish.low ? finish.low : q > finish.high ? finish.high : q;
    const auto v = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(held) + finish.offset));
    return static_cast<uint8_t>(v < 0 ? 0 : v);
}

inline int16_t divide(const KernelFinish& finish, int16_t sum) {
    const auto negative = static_cast<uint16_t>(sum >> 15);  // all ones below 0
    const auto magnitude = static_cast<uint16_t>((static_cast<uint16_t>(sum) ^ negative) - negative);
    const auto quotient =
        static_cast<uint16_t>(static_cast<uint16_t>((uint32_t{magnitude} * finish.multiplier) >> 16) >> finish.shift);
    const auto sign = static_cast<uint16_t>(negative ^ finish.sign_mask);
    return static_cast<int16_t>(static_cast<uint16_t>((quotient ^ sign) - sign));
}

}  // namespace

// On processors that have them, the lines are computed with the wider vector
// instructions (AVX-512, else AVX2); the code and its results are the same
// either way, and contracting into fused multiply-adds stays off for all.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define WIDE_VECTORS __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#elif defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTORS
#endif

void derive_divisor_and_offset(Kernel& kernel) {
    int sum = 0;
    for (int16_t c : kernel.coefficients) sum += c;
    const auto s = static_cast<int16_t>(sum);
    kernel.divisor = s != 0 ? s : int16_t{1};
    kernel.offset = s != 0 ? int16_t{0} : int16_t{128};
}

WIDE_VECTORS void kernel_line(const Kernel& kernel, std::span<const uint8_t> above, std::span<const uint8_t> centre,
                              std::span<const uint8_t> below, std::span<uint8_t> out) {
    check_lines(above, centre, below, out);
    assert(kernel.divisor != 0 && "the divisor is never 0");
    if (copy_ends(centre, out)) return;
    const size_t count = centre.size() - 2;
    std::array<uint16_t, 9> c{};
    for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<uint16_t>(kernel.coefficients[i]);
    const KernelFinish finish = kernel_finish(kernel);
    const uint8_t* a = above.data();
    const uint8_t* b = centre.data();
    const uint8_t* d = below.data();
    uint8_t* o = out.data() + 1;
    if (finish.unit) {
        for_each_pixel(count, [&](size_t x) {
            const auto q =
                static_cast<int16_t>(static_cast<uint16_t>(weighted_sum(c, a + x, b + x, d + x)) ^ finish.invert);
            o[x] = clamp_and_offset(finish, q);
        });
        return;
    }
    for_each_pixel(count, [&](size_t x) {
        o[x] = clamp_and_offset(finish, divide(finish, weighted_sum(c, a + x, b + x, d + x)));
    });
}

WIDE_VECTORS void median_line(std::span<const uint8_t> above, std::span<const uint8_t> centre,
                              std::span<const uint8_t> below, std::span<uint8_t> out) {
    check_lines(above, centre, below, out);
    if (copy_ends(centre, out)) return;
    const size_t count = centre.size() - 2;
    const uint8_t* a = above.data();
    const uint8_t* b = centre.data();
    const uint8_t* d = below.data();
    uint8_t* o = out.data() + 1;
    // Each column sorted: its least, middle and greatest value. The median of
    // nine is the middle of (the greatest of the three least, the median of
    // the three middles, the least of the three greatest). The columns are
    // sorted again for each of their three windows: in vector registers that
    // costs less than keeping them in memory.
    for_each_pixel(count, [&](size_t x) {
        const Column c0 = sorted_column(a[x], b[x], d[x]);
        const Column c1 = sorted_column(a[x + 1], b[x + 1], d[x + 1]);
        const Column c2 = sorted_column(a[x + 2], b[x + 2], d[x + 2]);
        const uint8_t max_low = greater(greater(c0.low, c1.low), c2.low);
        const uint8_t min_high = lesser(lesser(c0.high, c1.high), c2.high);
        const uint8_t med_mid = greater(lesser(c0.mid, c1.mid), lesser(greater(c0.mid, c1.mid), c2.mid));
        o[x] = greater(lesser(max_low, med_mid), lesser(greater(max_low, med_mid), min_high));
    });
}

WIDE_VECTORS void texture_line(std::span<const uint8_t> above, std::span<const uint8_t> centre,
                               std::span<const uint8_t> below, std::span<uint8_t> out) {
    check_lines(above, centre, below, out);
    if (copy_ends(centre, out)) return;
    const size_t count = centre.size() - 2;
    const uint8_t* a = above.data();
    const uint8_t* b = centre.data();
    const uint8_t* d = below.data();
    uint8_t* o = out.data() + 1;
    // The sums of each column are made once and used by its three windows, in
    // runs long enough that they are in the cache, not still on their way to it,
    // when the windows read them.
    constexpr size_t RUN = 256;
    std::array<uint16_t, RUN + 2> column_sums;
    std::array<int32_t, RUN + 2> column_squares;
    const auto columns = [&](size_t first, size_t from, auto length) {
        for (size_t i = from; i < from + length; ++i) {
            const uint16_t va = a[first + i];
            const uint16_t vb = b[first + i];
            const uint16_t vd = d[first + i];
            column_sums[i] = static_cast<uint16_t>(va + vb + vd);
            column_squares[i] = int32_t{static_cast<uint16_t>(va * va)} + int32_t{static_cast<uint16_t>(vb * vb)} +
                                int32_t{static_cast<uint16_t>(vd * vd)};
        }
    };
    for_each_block<RUN>(count, [&](size_t first, auto length) {
        if constexpr (std::is_same_v<decltype(length), size_t>) {
            columns(first, 0, length + 2);
        } else {
            // The last two columns again with the 16 before them, in one vector.
            columns(first, 0, length);
            columns(first, length - 14, std::integral_constant<size_t, 16>{});
        }
        for (size_t i = 0; i < length; ++i) {
            const int32_t sum = column_sums[i] + column_sums[i + 1] + column_sums[i + 2];
            const int32_t squares = column_squares[i] + column_squares[i + 1] + column_squares[i + 2];
            o[first + i] = rounded_variance(sum, squares);
        }
    });
}

WIDE_VECTORS void smooth_line(std::span<const uint8_t> above, std::span<const uint8_t> centre,
                              std::span<const uint8_t> below, std::span<uint8_t> out) {
    check_lines(above, centre, below, out);
    if (copy_ends(centre, out)) return;
    const size_t count = centre.size() - 2;
    const uint8_t* a = above.data();
    const uint8_t* b = centre.data();
    const uint8_t* d = below.data();
    uint8_t* o = out.data() + 1;
    for_each_pixel(count, [&](size_t x) {
        const auto sum =
            static_cast<uint16_t>(a[x] + a[x + 1] + a[x + 2] + b[x] + b[x + 1] + b[x + 2] + d[x] + d[x + 1] + d[x + 2]);
        // At most 2,299 after the 4: the division stays in 16-bit lanes.
        o[x] = static_cast<uint8_t>(static_cast<uint16_t>(sum + 4) / 9);
    });
}

WIDE_VECTORS void gradient_line(std::span<const uint8_t> upper, std::span<const uint8_t> lower,
                                std::span<uint8_t> out) {
    assert(upper.size() == out.size() && lower.size() == out.size() && "the two lines and the output have one length");
    const size_t n = out.size();
    if (n == 0) return;
    const uint8_t* a = upper.data();
    const uint8_t* b = lower.data();
    uint8_t* o = out.data();
    const size_t count = n - 1;
    // The low 8 bits of the sum are the sum of the two differences in 8-bit lanes.
    if (count > 0) {
        for_each_pixel(count, [&](size_t x) {
            const auto first = static_cast<uint8_t>(greater(a[x], b[x + 1]) - lesser(a[x], b[x + 1]));
            const auto second = static_cast<uint8_t>(greater(b[x], a[x + 1]) - lesser(b[x], a[x + 1]));
            o[x] = static_cast<uint8_t>(first + second);
        });
    }
    o[n - 1] = a[n - 1];
}

}  // namespace filters
