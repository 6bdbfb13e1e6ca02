// The line operations are written as plain loops over whole lines (and short
// runs of columns) so that the compiler turns them into vector code; every
// output byte is the one the scalar definition in the comments gives.
#include "filters/line_filters.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace filters {

namespace {

// Columns done at a time by the median and texture lines: their column
// summaries stay in the first-level cache.
constexpr size_t RUN = 256;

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

}  // namespace

// On processors that have them, the lines are computed with the wider vector
// instructions; the code and its results are the same either way.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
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
    // A quotient of two 16-bit integers in single precision, truncated, is the
    // integer quotient exactly: the rounding error of the float quotient is
    // below 1 / |divisor|, the least distance of a true quotient from the next
    // integer. It also makes -32768 / -1 simply 32768, which clips to 255.
    const auto divisor = static_cast<float>(kernel.divisor);
    const int offset = kernel.offset;
    const uint8_t* a = above.data();
    const uint8_t* b = centre.data();
    const uint8_t* d = below.data();
    uint8_t* o = out.data() + 1;
    for (size_t x = 0; x < count; ++x) {
        // Products and sum modulo 65,536: the low 16 bits of the exact sum.
        const auto sum =
            static_cast<uint16_t>(c[0] * a[x] + c[1] * a[x + 1] + c[2] * a[x + 2] + c[3] * b[x] + c[4] * b[x + 1] +
                                  c[5] * b[x + 2] + c[6] * d[x] + c[7] * d[x + 1] + c[8] * d[x + 2]);
        const float quotient = static_cast<float>(static_cast<int16_t>(sum)) / divisor;
        const int v = static_cast<int>(quotient) + offset;
        o[x] = static_cast<uint8_t>(std::clamp(v, 0, 255));
    }
}

WIDE_VECTORS void median_line(std::span<const uint8_t> above, std::span<const uint8_t> centre,
                              std::span<const uint8_t> below, std::span<uint8_t> out) {
    check_lines(above, centre, below, out);
    if (copy_ends(centre, out)) return;
    const size_t count = centre.size() - 2;
    // Each column sorted once: its least, middle and greatest value. The median
    // of nine is the middle of (the greatest of the three least, the median of
    // the three middles, the least of the three greatest).
    std::array<uint8_t, RUN + 2> low{};
    std::array<uint8_t, RUN + 2> mid{};
    std::array<uint8_t, RUN + 2> high{};
    for (size_t first = 0; first < count; first += RUN) {
        const size_t n = std::min(RUN, count - first);
        const uint8_t* a = above.data() + first;
        const uint8_t* b = centre.data() + first;
        const uint8_t* d = below.data() + first;
        for (size_t x = 0; x < n + 2; ++x) {
            const uint8_t lo_ab = lesser(a[x], b[x]);
            const uint8_t hi_ab = greater(a[x], b[x]);
            const uint8_t hi = greater(hi_ab, d[x]);
            const uint8_t lo_rest = lesser(hi_ab, d[x]);
            low[x] = lesser(lo_ab, lo_rest);
            mid[x] = greater(lo_ab, lo_rest);
            high[x] = hi;
        }
        uint8_t* o = out.data() + 1 + first;
        for (size_t x = 0; x < n; ++x) {
            const uint8_t max_low = greater(greater(low[x], low[x + 1]), low[x + 2]);
            const uint8_t min_high = lesser(lesser(high[x], high[x + 1]), high[x + 2]);
            const uint8_t m0 = mid[x];
            const uint8_t m1 = mid[x + 1];
            const uint8_t m2 = mid[x + 2];
            const uint8_t med_mid = greater(lesser(m0, m1), lesser(greater(m0, m1), m2));
            o[x] = greater(lesser(max_low, med_mid), lesser(greater(max_low, med_mid), min_high));
        }
    }
}

WIDE_VECTORS void texture_line(std::span<const uint8_t> above, std::span<const uint8_t> centre,
                               std::span<const uint8_t> below, std::span<uint8_t> out) {
    check_lines(above, centre, below, out);
    if (copy_ends(centre, out)) return;
    const size_t count = centre.size() - 2;
    // Column sums of values and of squares, each column once, held as floats:
    // every sum here is an integer below 2^24, so float addition is exact.
    std::array<float, RUN + 2> sums{};
    std::array<float, RUN + 2> squares{};
    for (size_t first = 0; first < count; first += RUN) {
        const size_t n = std::min(RUN, count - first);
        const uint8_t* a = above.data() + first;
        const uint8_t* b = centre.data() + first;
        const uint8_t* d = below.data() + first;
        for (size_t x = 0; x < n + 2; ++x) {
            const int32_t va = a[x];
            const int32_t vb = b[x];
            const int32_t vd = d[x];
            sums[x] = static_cast<float>(va + vb + vd);
            squares[x] = static_cast<float>(va * va + vb * vb + vd * vd);
        }
        uint8_t* o = out.data() + 1 + first;
        for (size_t x = 0; x < n; ++x) {
            const float s = sums[x] + sums[x + 1] + sums[x + 2];
            const float q_sum = squares[x] + squares[x + 1] + squares[x + 2];
            // m = S / 9, m2 = m * m, q = Q / 9, each a single-precision value.
            const float m = s / 9.0f;
            const float m2 = m * m;
            const float q = q_sum / 9.0f;
            const float variance = q - m2;
            // floor(variance + 0.5) without the addition's rounding: the whole
            // part, and one more when the (exact) fraction is at least a half. A
            // variance below 0 gives at most 0 either way, which clips to 0.
            const int whole = static_cast<int>(variance);
            const float fraction = variance - static_cast<float>(whole);
            const int v = whole + static_cast<int>(fraction >= 0.5f);
            o[x] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
    }
}

}  // namespace filters
