#include "hosttools/scene/scene_band.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "hosttools/gdal/band_scaling.h"
#include "hosttools/gdal/gdal_session.h"

namespace hosttools {

namespace {

// Every value an 8- or 16-bit integer band can hold, signed or not.
constexpr int SMALL_INTEGER_FIRST = INT16_MIN;
constexpr int SMALL_INTEGER_COUNT = UINT16_MAX - INT16_MIN + 1;
// The most pixels of a band converted at once (8 MiB of real values).
constexpr size_t CONVERTED_PIXELS = size_t{1} << 20;

bool is_valid(const RasterSource& source, double v) {
    return std::isfinite(v) && !(source.has_no_data && v == source.no_data);
}

template <typename T>
bool read_window(const RasterSource& source, const SceneWindow& window, GDALDataType type, T* out,
                 std::string& reason) {
    if (read_source_window(source, window.x, window.first, window.width, window.lines, type, out)) return true;
    reason = "cannot read band " + std::to_string(source.band_number) + " (" + gdal_reason("read error") + ")";
    return false;
}

// Calls piece(part, at) over parts of the window of at most CONVERTED_PIXELS
// pixels each, in the order of its buffer: as many whole lines of the window
// as fit, else pieces of one line. at is where the part starts in the
// window's buffer, which holds the part's pixels one after the other. False
// as soon as piece is.
template <typename Piece>
bool for_each_piece(const SceneWindow& window, Piece piece) {
    if (window.lines < 1 || window.width < 1) return true;
    const auto width = static_cast<size_t>(window.width);
    if (width <= CONVERTED_PIXELS) {
        const auto step = static_cast<int>(CONVERTED_PIXELS / width);
        for (int line = 0; line < window.lines; line += step) {
            const SceneWindow part{window.first + line, std::min(step, window.lines - line), window.x, window.width};
            if (!piece(part, static_cast<size_t>(line) * width)) return false;
        }
        return true;
    }
    constexpr auto most = static_cast<int>(CONVERTED_PIXELS);
    for (int line = 0; line < window.lines; ++line) {
        for (int dx = 0; dx < window.width; dx += most) {
            const SceneWindow part{window.first + line, 1, window.x + dx, std::min(most, window.width - dx)};
            if (!piece(part, static_cast<size_t>(line) * width + static_cast<size_t>(dx))) return false;
        }
    }
    return true;
}

// Before Int8 a signed byte band was a Byte band with a mark, read as 0-255.
int32_t signed_value(const RasterSource& source, int32_t v) {
    return source.signed_8_bit && source.band->GetRasterDataType() == GDT_Byte && v >= 128 ? v - 256 : v;
}

}  // namespace

HostResult SceneBand::open(const std::string& path, int band_number, const SceneScaling& scaling, bool values_only) {
    using formats::FileOutcome;
    scaling_ = scaling;
    if (HostResult opened = open_raster_source(path, band_number, source_); !opened.done()) return opened;
    const GDALDataType stored = source_.band->GetRasterDataType();
    may_hold_nan_ = stored == GDT_Float32 || stored == GDT_Float64;
    // A no-data value is taken from the value itself; a mask of the dataset's
    // own (an internal or .msk mask) or an alpha band is read beside the band.
    masked_ = (source_.band->GetMaskFlags() & (GMF_PER_DATASET | GMF_ALPHA)) != 0;
    as_is_ = source_.unsigned_8_bit && scaling.scaling == Scaling::DEFAULT;
    if (source_.has_no_data && source_.no_data >= 0 && source_.no_data <= 255 &&
        source_.no_data == std::floor(source_.no_data) && source_.unsigned_8_bit)
        no_data_value_ = static_cast<uint8_t>(source_.no_data);
    if (!source_.unsigned_8_bit && source_.has_no_data) no_data_value_ = 0;  // as scaled; never compared as a byte
    if (as_is_ || values_only) return host_done();
    if (scaling.scaling == Scaling::DEFAULT && scaling.for_two_bands) {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            "band " + std::to_string(band_number) + " holds " + source_.type_name +
                                " values, and the engines take 8-bit bands: give one scaling for both bands with "
                                "--scale MIN MAX");
    }
    if (scaling.scaling == Scaling::DEFAULT) {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            "band " + std::to_string(band_number) + " holds " + source_.type_name +
                                " values, and the engines take 8-bit bands: import it with scaling first "
                                "(sparn-convert import), or give --scale MIN MAX or --percent LO HI");
    }
    std::string reason;
    if (scaling.scaling == Scaling::VALUES) {
        scale_ = LinearScale{scaling.low, scaling.high};
    } else if (!source_.small_integers) {
        // Ranking real values would hold the whole scene.
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            "band " + std::to_string(band_number) + " holds " + source_.type_name +
                                " values, which --percent does not rank on a whole scene; give --scale MIN MAX");
    } else if (!count_values(reason)) {
        return host_failure(FileOutcome::READ_FAILED, reason);
    }
    // As import scales: where a band has no-data, or may hold NaN, 0 is kept
    // for those pixels alone and the valid values go onto 1-255.
    const GDALDataType type = source_.band->GetRasterDataType();
    scale_.bottom = source_.has_no_data || type == GDT_Float32 || type == GDT_Float64 ? 1 : 0;
    if (source_.small_integers) {
        table_.resize(SMALL_INTEGER_COUNT);
        for (size_t i = 0; i < table_.size(); ++i) {
            const int v = SMALL_INTEGER_FIRST + static_cast<int>(i);
            table_[i] = is_valid(source_, v) ? scale_value(v, scale_) : 0;
        }
    }
    return host_done();
}

bool SceneBand::count_values(std::string& reason) {
    std::vector<uint64_t> counts(SMALL_INTEGER_COUNT, 0);
    uint64_t valid = 0;
    const bool read = for_each_piece(SceneWindow{0, lines(), 0, pixels()}, [&](const SceneWindow& part, size_t) {
        integers_.resize(part.pixels());
        if (!read_window(source_, part, GDT_Int32, integers_.data(), reason)) return false;
        for (const int32_t raw : integers_) {
            const int32_t v = signed_value(source_, raw);
            if (!is_valid(source_, v)) continue;
            ++counts[static_cast<size_t>(v - SMALL_INTEGER_FIRST)];
            ++valid;
        }
        return true;
    });
    if (!read) return false;
    // No valid value at all: every pixel becomes 0, as import makes it.
    if (valid > 0) percentile_points(counts, SMALL_INTEGER_FIRST, scaling_.low, scaling_.high, scale_.low, scale_.high);
    return true;
}

std::optional<double> SceneBand::no_data() const {
    if (!as_is_) return scale_.bottom == 1 ? std::optional<double>(0.0) : std::nullopt;
    if (!source_.has_no_data) return std::nullopt;
    if (source_.no_data >= 0 && source_.no_data <= 255 && source_.no_data == std::floor(source_.no_data))
        return source_.no_data;
    return std::nullopt;
}

bool SceneBand::has_real_values() const {
    return !source_.unsigned_8_bit || source_.scale != 1 || source_.offset != 0;
}

std::optional<std::pair<double, double>> SceneBand::byte_units() const {
    if (as_is_) {
        if (source_.scale == 1 && source_.offset == 0) return std::nullopt;
        return std::pair{source_.scale, source_.offset};
    }
    if (scale_.high == scale_.low) return std::nullopt;
    // byte b stands for the stored value low + (b - bottom) x step, and that for offset + scale x stored.
    const double step = (scale_.high - scale_.low) / (255.0 - scale_.bottom);
    return std::pair{source_.scale * step, source_.offset + source_.scale * (scale_.low - scale_.bottom * step)};
}

bool SceneBand::read_lines(const SceneWindow& window, std::span<uint8_t> out, std::span<uint8_t> valid,
                           std::string& reason) {
    const bool ok =
        as_is_ ? read_window(source_, window, GDT_Byte, out.data(), reason) : scaled_lines(window, out, reason);
    if (!ok || valid.empty()) return ok;
    const size_t n = window.pixels();
    if (as_is_) {
        const int marked = no_data_value_ ? int{*no_data_value_} : -1;
        for (size_t i = 0; i < n; ++i) valid[i] = out[i] == marked ? uint8_t{0} : uint8_t{255};
    } else if (scale_.bottom == 1) {
        // Scaled bands with no-data or NaN keep 0 for those pixels alone.
        for (size_t i = 0; i < n; ++i) valid[i] = out[i] == 0 ? uint8_t{0} : uint8_t{255};
    } else {
        std::fill_n(valid.begin(), n, uint8_t{255});
    }
    return apply_mask(window, valid, reason);
}

bool SceneBand::read_values(const SceneWindow& window, std::span<double> out, std::span<uint8_t> valid,
                            std::string& reason) {
    if (source_.small_integers) {
        const bool read = for_each_piece(window, [&](const SceneWindow& part, size_t at) {
            integers_.resize(part.pixels());
            if (!read_window(source_, part, GDT_Int32, integers_.data(), reason)) return false;
            for (size_t i = 0; i < integers_.size(); ++i) out[at + i] = signed_value(source_, integers_[i]);
            return true;
        });
        if (!read) return false;
    } else if (!read_window(source_, window, GDT_Float64, out.data(), reason)) {
        return false;
    }
    const size_t n = window.pixels();
    for (size_t i = 0; i < n; ++i) {
        valid[i] = is_valid(source_, out[i]) ? uint8_t{255} : uint8_t{0};
        out[i] = source_.offset + source_.scale * out[i];
    }
    return apply_mask(window, valid, reason);
}

bool SceneBand::apply_mask(const SceneWindow& window, std::span<uint8_t> valid, std::string& reason) {
    if (!masked_) return true;
    const size_t n = window.pixels();
    mask_.resize(n);
    CPLErrorReset();
    if (source_.band->GetMaskBand()->RasterIO(GF_Read, window.x, window.first, window.width, window.lines, mask_.data(),
                                              window.width, window.lines, GDT_Byte, 0, 0, nullptr) != CE_None) {
        reason = "cannot read the mask of band " + std::to_string(source_.band_number) + " (" +
                 gdal_reason("read error") + ")";
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (mask_[i] == 0) valid[i] = 0;
    }
    return true;
}

bool SceneBand::scaled_lines(const SceneWindow& window, std::span<uint8_t> out, std::string& reason) {
    // A part of the window at a time: the buffer of wide values stays within a few MiB whatever the width.
    return for_each_piece(window, [&](const SceneWindow& part, size_t at) {
        const size_t n = part.pixels();
        uint8_t* bytes = out.data() + at;
        if (source_.small_integers) {
            integers_.resize(n);
            if (!read_window(source_, part, GDT_Int32, integers_.data(), reason)) return false;
            for (size_t i = 0; i < n; ++i)
                bytes[i] = table_[static_cast<size_t>(signed_value(source_, integers_[i]) - SMALL_INTEGER_FIRST)];
            return true;
        }
        reals_.resize(n);
        if (!read_window(source_, part, GDT_Float64, reals_.data(), reason)) return false;
        for (size_t i = 0; i < n; ++i) bytes[i] = is_valid(source_, reals_[i]) ? scale_value(reals_[i], scale_) : 0;
        return true;
    });
}

}  // namespace hosttools
