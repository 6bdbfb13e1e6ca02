/*
 * Derives five figures from a histogram, caches them and prints them with a marker on the plot.
 * compute_statistics calculates only while the caller's flag is false, but draws every time, so a
 * changed histogram needs the flag cleared first. The figures are held as numbers and turned into
 * fixed-width text only for printing.
 */
#include "contrast/statistics.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/screen.h"

namespace contrast {

// Two pixels of value 10 and two of value 20 give m1 = 16, variance 25, deviation 5, skewness 0,
// pointedness 1, entropy 1 bit and a final mean of 15. The counts are expected to add up to
// pixel_count, which is the divisor throughout.
void calculate_statistics(const Histogram& histogram, int32_t pixel_count, HistogramStatistics& statistics) {
    statistics = HistogramStatistics{};
    if (pixel_count <= 0) return;
    const float nf = static_cast<float>(pixel_count);

    // The moments are taken about the mean of value + 1 and the mean is moved
    // back at the end; every intermediate value is kept in a float.
    int32_t sum = 0;
    // Weights reach 256, so the sum fits in 32 bits for up to 8,388,607 pixels.
    for (int v = 0; v < VALUES; ++v) sum += (v + 1) * static_cast<int32_t>(histogram[v]);
    const float m1 = static_cast<float>(sum) / nf;

    float m2 = 0.0f;
    float m3 = 0.0f;
    float m4 = 0.0f;
    for (int v = 0; v < VALUES; ++v) {
        const float d = static_cast<float>(v + 1) - m1;
        const float t2 = static_cast<float>(histogram[v]) * d * d;
        const float t3 = d * t2;
        const float t4 = d * t3;
        m2 += t2;
        m3 += t3;
        m4 += t4;
    }
    const float variance = m2 / nf;
    const float deviation = std::sqrt(variance);
    const float mu3 = m3 / nf;
    const float mu4 = m4 / nf;
    // An image of one value has no spread, and dividing would give 0/0; both figures then keep
    // what the reset gave them.
    if (variance != 0.0f) {
        statistics.skewness = mu3 / (deviation * variance);
        statistics.pointedness = mu4 / (variance * variance);
    }

    const float log_n = std::log(nf);
    float information = 0.0f;
    for (int v = 0; v < VALUES; ++v) {
        // An empty bin adds nothing to entropy, but log(0) is minus infinity and its product with
        // 0 would turn the total into NaN.
        if (histogram[v] == 0) continue;
        const float count = static_cast<float>(histogram[v]);
        information += count * (std::log(count) - log_n);
    }
    // Dividing by log(2) turns natural logarithms into bits.
    statistics.entropy = -information / (nf * std::log(2.0f));
    statistics.standard_deviation = deviation;
    statistics.mean = m1 - 1.0f;
}

void format_statistic(float value, std::array<char, 9>& out) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%9.4f", static_cast<double>(value));
    // The width is only a minimum: 9999.9999 fills nine characters, while 10000 or -1000 needs
    // ten.
    if (length != 9) {
        out.fill('*');
        return;
    }
    // A value that rounds to zero from below (an entropy of -0, a skewness of
    // -1e-8 from float rounding) is shown as plain zero.
    if (std::strcmp(text, "  -0.0000") == 0) std::memcpy(text, "   0.0000", 9);
    // No terminating zero is copied, so readers have to use the array's size.
    std::memcpy(out.data(), text, out.size());
}

std::string statistics_line(const HistogramStatistics& statistics) {
    const std::array<float, 5> values{statistics.mean, statistics.standard_deviation, statistics.skewness,
                                      statistics.pointedness, statistics.entropy};
    // gaps[i] is the number of blanks before field i; with five fields of nine characters the line
    // is 75 long.
    constexpr std::array<int, 5> gaps{5, 8, 6, 6, 5};
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        std::array<char, 9> field{};
        format_statistic(values[i], field);
        line.append(static_cast<size_t>(gaps[i]), ' ');
        line.append(field.data(), field.size());
    }
    return line;
}

int mean_marker_column(float mean) {
    // The fraction is cut off, and the marker takes the second column of the value's pair: a mean
    // of 127.8 gives column 320.
    return 2 * static_cast<int>(mean) + 66;
}

void compute_statistics(const Histogram& histogram, int32_t pixel_count, const image::RowOffsets& row_offsets,
                        bool& statistics_valid, HistogramStatistics& statistics) {
    if (!statistics_valid) {
        calculate_statistics(histogram, pixel_count, statistics);
        statistics_valid = true;
    }
    // The marker stands on the axis row 299 and reaches the full bar height above it.
    ui::draw_two_colour_column_page_0(mean_marker_column(statistics.mean), row_offsets[300], 256, {2, 14});
    constexpr ui::AttrWord WHITE_ON_PAGE_0 = 0x000F;
    ui::put_text(ui::TextCursor::AFTER_TEXT, STATISTICS_HEADING, 0, 4,
                 static_cast<int>(std::strlen(STATISTICS_HEADING)), WHITE_ON_PAGE_0);
    const std::string line = statistics_line(statistics);
    ui::put_text(ui::TextCursor::STAYS, line, 1, 0, static_cast<int>(line.size()), WHITE_ON_PAGE_0);
}

}  // namespace contrast
