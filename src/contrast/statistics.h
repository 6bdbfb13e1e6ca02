// The five statistics of the histogram, the mean marker and their print-out.
#pragma once

#include <array>
#include <string>

#include "contrast/histogram_count.h"
#include "contrast/histogram_state.h"

namespace contrast {

inline constexpr char STATISTICS_HEADING[] = "Mean value     Std. deviation     Skewness     Pointedness     Entropy";

// Mean, standard deviation, skewness, pointedness (the plain fourth
// standardised moment) and entropy in bits, all in 32-bit floats.
void calculate_statistics(const Histogram& histogram, int32_t pixel_count, HistogramStatistics& statistics);

// Fixed point with 4 decimals right-aligned in 9 characters, or 9 asterisks
// when the value needs more.
void format_statistic(float value, std::array<char, 9>& out);

// Row 1 of the statistics: the five fields with the blanks between them.
std::string statistics_line(const HistogramStatistics& statistics);

// Screen column of the mean marker.
int mean_marker_column(float mean);

// Computes the statistics unless statistics_valid is set, then draws the mean
// marker and prints the heading and the values on page 0.
void compute_statistics(const Histogram& histogram, int32_t pixel_count, const image::RowOffsets& row_offsets,
                        bool& statistics_valid, HistogramStatistics& statistics);

}  // namespace contrast
