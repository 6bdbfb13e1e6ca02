// The plain line function computes every pixel first; a line whose three
// validity lines hold no 0 is then done. Otherwise the windows that reach a
// no-data pixel are computed again one at a time, so that the cost of no-data
// falls on the lines that have it.
#include "engines/valid_filters.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace filters {

namespace {

using Window = std::array<uint8_t, 9>;

// The checks are only asserts. The casts to void keep the parameters used when NDEBUG compiles the
// assert away, so that such a build gives no unused-parameter warnings.
void check_validity(std::span<const uint8_t> centre, std::span<const uint8_t> valid_above,
                    std::span<const uint8_t> valid_centre, std::span<const uint8_t> valid_below) {
    assert(valid_above.size() == centre.size() && valid_centre.size() == centre.size() &&
           valid_below.size() == centre.size() && "every validity line has its line's length");
    (void)centre;
    (void)valid_above;
    (void)valid_centre;
    (void)valid_below;
}

bool all_valid(std::span<const uint8_t> valid) {
    // memchr stops at the first 0 byte. The empty case is tested first because an empty span may
    // hold a null pointer, which memchr must not be given.
    return valid.empty() || std::memchr(valid.data(), 0, valid.size()) == nullptr;
}

// The valid values of the window around column x (reading order) and their number.
struct ValidWindow {
    // Values are packed from the front and the entries from count on stay 0, so readers must stop
    // at count.
    Window values{};
    std::array<int16_t, 9> weights_at{};  // the window position (0 ... 8) of each value
    int count = 0;
};

// Needs 1 <= x <= size - 2: at x = 0 the unsigned x - 1 + j would wrap for j = 0. With no-data at
// window positions 0 and 4, count is 7 and weights_at starts 1, 2, 3, 5, 6, 7, 8.
ValidWindow valid_window(size_t x, std::span<const uint8_t> above, std::span<const uint8_t> centre,
                         std::span<const uint8_t> below, std::span<const uint8_t> valid_above,
                         std::span<const uint8_t> valid_centre, std::span<const uint8_t> valid_below) {
    ValidWindow window;
    const std::array<std::span<const uint8_t>, 3> lines{above, centre, below};
    const std::array<std::span<const uint8_t>, 3> valid{valid_above, valid_centre, valid_below};
    for (size_t r = 0; r < 3; ++r) {
        for (size_t j = 0; j < 3; ++j) {
            const size_t column = x - 1 + j;
            if (valid[r][column] == 0) continue;
            window.values[static_cast<size_t>(window.count)] = lines[r][column];
            window.weights_at[static_cast<size_t>(window.count)] = static_cast<int16_t>(3 * r + j);
            ++window.count;
        }
    }
    return window;
}

// Calls recompute(x) for every inner pixel x whose window holds a no-data
// pixel and whose centre is valid, and puts the centre's value at every
// no-data centre.
template <typename Recompute>
void mend_windows(std::span<const uint8_t> centre, std::span<const uint8_t> valid_above,
                  std::span<const uint8_t> valid_centre, std::span<const uint8_t> valid_below, std::span<uint8_t> out,
                  Recompute recompute) {
    const size_t n = centre.size();
    // A line this short has no inner pixel, so the plain function's output stands.
    if (n < 3) return;
    const auto column_valid = [&](size_t column) {
        return valid_above[column] != 0 && valid_centre[column] != 0 && valid_below[column] != 0;
    };
    // x + 1 < n leaves out the first and last pixel, which keep what the plain function wrote and
    // whose windows would reach outside the line.
    for (size_t x = 1; x + 1 < n; ++x) {
        // This test comes before recompute, so a recomputed window holds at least its own centre.
        // The callers rely on it: they divide by count or index the middle value without testing
        // for 0.
        if (valid_centre[x] == 0) {
            out[x] = centre[x];
            continue;
        }
        if (column_valid(x - 1) && column_valid(x) && column_valid(x + 1)) continue;
        recompute(x);
    }
}

bool nothing_missing(std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                     std::span<const uint8_t> valid_below) {
    return all_valid(valid_above) && all_valid(valid_centre) && all_valid(valid_below);
}

uint8_t clipped(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

// The sum is formed in int and then narrowed like the divisor, so the two compare equal even when
// the sum wraps. Nine coefficients of 1 with divisor 9 give true; coefficients that sum to 0 with
// divisor 1 give false. A divisor of 0 is refused, as it could not be divided by.
bool kernel_renormalises(const Kernel& kernel) {
    int sum = 0;
    for (int16_t c : kernel.coefficients) sum += c;
    return kernel.divisor != 0 && kernel.divisor == static_cast<int16_t>(sum);
}

void kernel_line_valid(const Kernel& kernel, std::span<const uint8_t> above, std::span<const uint8_t> centre,
                       std::span<const uint8_t> below, std::span<const uint8_t> valid_above,
                       std::span<const uint8_t> valid_centre, std::span<const uint8_t> valid_below,
                       std::span<uint8_t> out) {
    check_validity(centre, valid_above, valid_centre, valid_below);
    // The plain pass fills out before the mending reads the input lines again, so out must not
    // share storage with them: a mended window would otherwise mix filtered values with input
    // values. The same holds for the other filters below.
    kernel_line(kernel, above, centre, below, out);
    if (nothing_missing(valid_above, valid_centre, valid_below)) return;
    const bool renormalises = kernel_renormalises(kernel);
    mend_windows(centre, valid_above, valid_centre, valid_below, out, [&](size_t x) {
        // Without renormalising weights there is no divisor for a partial window, so the centre's
        // value stands in, without the kernel's offset.
        if (!renormalises) {
            out[x] = centre[x];
            return;
        }
        const ValidWindow window = valid_window(x, above, centre, below, valid_above, valid_centre, valid_below);
        // The sum wraps in 16 bits as the plain kernel's does; the divisor is
        // held to 16 bits as a divisor of the kernel is.
        uint16_t sum = 0;
        int weights = 0;
        for (int i = 0; i < window.count; ++i) {
            // The packed index i is turned back into a window position here; indexing the
            // coefficients by i would shift the weights after the first missing pixel.
            const int16_t c = kernel.coefficients[static_cast<size_t>(window.weights_at[static_cast<size_t>(i)])];
            // Unsigned arithmetic makes the wrap well defined. A coefficient of -1 becomes 65535;
            // times 10 that is 655350, which leaves 65526 in 16 bits and reads back as -10 in the
            // signed cast below.
            sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(c) * window.values[static_cast<size_t>(i)]);
            weights += c;
        }
        const auto divisor = static_cast<int16_t>(weights);
        // Tested after the narrowing, since weights that are a nonzero multiple of 65536 would
        // become 0 as well.
        if (divisor == 0) {
            out[x] = centre[x];
            return;
        }
        // Division is done in int and truncates toward zero: -7 / 2 gives -3. With nine weights of
        // 1 and two pixels missing, seven values that sum to 700 give 700 / 7 = 100. The offset
        // comes after the division and is not scaled by it.
        const int quotient = static_cast<int>(static_cast<int16_t>(sum)) / divisor;
        out[x] = clipped(quotient + kernel.offset);
    });
}

void median_line_valid(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                       std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                       std::span<const uint8_t> valid_below, std::span<uint8_t> out) {
    check_validity(centre, valid_above, valid_centre, valid_below);
    median_line(above, centre, below, out);
    if (nothing_missing(valid_above, valid_centre, valid_below)) return;
    mend_windows(centre, valid_above, valid_centre, valid_below, out, [&](size_t x) {
        ValidWindow window = valid_window(x, above, centre, below, valid_above, valid_centre, valid_below);
        const auto n = static_cast<size_t>(window.count);
        // Only the first n entries are sorted; the unused zeros behind them would otherwise move
        // to the front and lower the median. Sorting breaks the pairing with weights_at, which is
        // not read here.
        std::sort(window.values.begin(), window.values.begin() + static_cast<std::ptrdiff_t>(n));
        if (n % 2 == 1) {
            out[x] = window.values[n / 2];
        } else {
            // The sum is formed in int, so 255 + 255 + 1 does not wrap. Middle values 10 and 13
            // give 24 / 2 = 12.
            out[x] = static_cast<uint8_t>((window.values[n / 2 - 1] + window.values[n / 2] + 1) / 2);
        }
    });
}

void texture_line_valid(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                        std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                        std::span<const uint8_t> valid_below, std::span<uint8_t> out) {
    check_validity(centre, valid_above, valid_centre, valid_below);
    texture_line(above, centre, below, out);
    if (nothing_missing(valid_above, valid_centre, valid_below)) return;
    mend_windows(centre, valid_above, valid_centre, valid_below, out, [&](size_t x) {
        const ValidWindow window = valid_window(x, above, centre, below, valid_above, valid_centre, valid_below);
        int64_t sum = 0;
        int64_t squares = 0;
        for (int i = 0; i < window.count; ++i) {
            const int64_t v = window.values[static_cast<size_t>(i)];
            sum += v;
            squares += v * v;
        }
        const int64_t n = window.count;
        // round(D / n^2) with D = n Q - S^2, halves up: floor((2D + n^2) / 2n^2).
        const int64_t d = n * squares - sum * sum;
        // D is never negative, so integer division is the floor. Values 10 and 13 give S = 23, Q =
        // 269 and D = 538 - 529 = 9; the variance 2.25 becomes (18 + 4) / 8 = 2.
        const int64_t rounded = (2 * d + n * n) / (2 * n * n);
        // Clipped before the cast, which would wrap: a window half 0 and half 255 has a variance
        // above 16000.
        out[x] = static_cast<uint8_t>(std::min<int64_t>(rounded, 255));
    });
}

void smooth_line_valid(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                       std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                       std::span<const uint8_t> valid_below, std::span<uint8_t> out) {
    check_validity(centre, valid_above, valid_centre, valid_below);
    smooth_line(above, centre, below, out);
    if (nothing_missing(valid_above, valid_centre, valid_below)) return;
    mend_windows(centre, valid_above, valid_centre, valid_below, out, [&](size_t x) {
        const ValidWindow window = valid_window(x, above, centre, below, valid_above, valid_centre, valid_below);
        // Values 10 and 11 give sum 21 and (42 + 2) / 4 = 11, the half rounded up. The result
        // never exceeds the largest value, so it needs no clipping.
        int sum = 0;
        for (int i = 0; i < window.count; ++i) sum += window.values[static_cast<size_t>(i)];
        // The nearest integer, halves up: floor((2S + n) / 2n).
        out[x] = static_cast<uint8_t>((2 * sum + window.count) / (2 * window.count));
    });
}

// Mends in its own loop, because a block reaches only right and down from its pixel. One no-data
// pixel at column 5 of either line therefore changes out[4] and out[5].
void gradient_line_valid(std::span<const uint8_t> upper, std::span<const uint8_t> lower,
                         std::span<const uint8_t> valid_upper, std::span<const uint8_t> valid_lower,
                         std::span<uint8_t> out) {
    assert(valid_upper.size() == upper.size() && valid_lower.size() == lower.size() &&
           "every validity line has its line's length");
    gradient_line(upper, lower, out);
    if (all_valid(valid_upper) && all_valid(valid_lower)) return;
    const size_t n = out.size();
    // The last column starts no block and keeps what gradient_line wrote.
    for (size_t x = 0; x + 1 < n; ++x) {
        const bool block_valid =
            valid_upper[x] != 0 && valid_upper[x + 1] != 0 && valid_lower[x] != 0 && valid_lower[x + 1] != 0;
        if (!block_valid) out[x] = upper[x];
    }
}

}  // namespace filters
