/*
 * Gathers lines until a row of blocks is complete, then cuts the row into blocks and writes them.
 * The band has to pass the suitability test before construction, since the constructor divides by
 * the block size unchecked. Row and fill counters carry the position from call to call, so a call
 * may end in the middle of a row or span several. The band's last line completes a short last row,
 * so no closing call is needed.
 */
#include "hosttools/scene/whole_blocks.h"

#include <algorithm>
#include <cstring>

#include "hosttools/gdal/gdal_session.h"

namespace hosttools {

namespace {

// A row of blocks (its lines x the band's width) held at most.
constexpr long long MOST_ROW_BYTES = 16LL << 20;

}  // namespace

bool WholeBlocks::suits(GDALRasterBand& band) {
    GDALDataset* dataset = band.GetDataset();
    if (dataset == nullptr || dataset->GetDriver() == nullptr ||
        std::strcmp(dataset->GetDriver()->GetDescription(), "GTiff") != 0 || band.GetRasterDataType() != GDT_Byte)
        return false;
    int block_pixels = 0;
    int block_lines = 0;
    band.GetBlockSize(&block_pixels, &block_lines);
    // Counted in long long, as the product could overflow an int. Blocks of 256 lines fit up to a
    // band 65536 wide, exactly 16 MiB.
    return block_pixels > 0 && block_lines > 0 &&
           static_cast<long long>(block_lines) * std::max(block_pixels, band.GetXSize()) <= MOST_ROW_BYTES;
}

WholeBlocks::WholeBlocks(GDALRasterBand& band) : band_(band), pixels_(band.GetXSize()), lines_(band.GetYSize()) {
    band.GetBlockSize(&block_pixels_, &block_lines_);
    // Rounded up: a band 1000 wide with blocks of 256 takes 4 blocks, 1024 bytes a line. The 24
    // bytes past the band are never copied into and keep the 0 assigned here.
    const int blocks_across = (pixels_ + block_pixels_ - 1) / block_pixels_;
    row_lines_.assign(
        static_cast<size_t>(block_lines_) * static_cast<size_t>(blocks_across) * static_cast<size_t>(block_pixels_), 0);
    block_.assign(static_cast<size_t>(block_lines_) * static_cast<size_t>(block_pixels_), 0);
}

bool WholeBlocks::write_lines(int first, int count, std::span<const uint8_t> values, std::string& reason) {
    const auto width = static_cast<size_t>(pixels_);
    const size_t row_width = row_lines_.size() / static_cast<size_t>(block_lines_);
    for (int i = 0; i < count; ++i) {
        // Lines come in order: line first + i is line filled_ of the row being gathered.
        if (first + i != row_ * block_lines_ + filled_) {
            reason = "lines written out of order";
            return false;
        }
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(i) * width), width,
                    row_lines_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(filled_) * row_width));
        ++filled_;
        // With 600 lines and blocks of 256 the rows end at 256, 512 and 600, so the last row is
        // written with 88 lines.
        const int row_end = std::min(lines_, (row_ + 1) * block_lines_);
        if (row_ * block_lines_ + filled_ == row_end && !write_row(filled_, reason)) return false;
    }
    return true;
}

bool WholeBlocks::write_row(int lines, std::string& reason) {
    const size_t row_width = row_lines_.size() / static_cast<size_t>(block_lines_);
    const auto block_width = static_cast<size_t>(block_pixels_);
    // A short last row leaves the rest of its blocks 0, as GDAL pads them.
    std::fill(row_lines_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(lines) * row_width),
              row_lines_.end(), uint8_t{0});
    for (size_t x = 0; x < row_width; x += block_width) {
        // A block's lines lie row_width apart in the gathered row, but the driver takes them one
        // after another.
        for (size_t line = 0; line < static_cast<size_t>(block_lines_); ++line) {
            std::copy_n(row_lines_.begin() + static_cast<std::ptrdiff_t>(line * row_width + x), block_width,
                        block_.begin() + static_cast<std::ptrdiff_t>(line * block_width));
        }
        CPLErrorReset();
        if (band_.WriteBlock(static_cast<int>(x / block_width), row_, block_.data()) != CE_None) {
            reason = gdal_reason("write error");
            return false;
        }
    }
    // Reached only when the whole row is written; a failure leaves both counters unchanged.
    ++row_;
    filled_ = 0;
    return true;
}

}  // namespace hosttools
