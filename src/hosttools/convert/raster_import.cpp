/*
 * Turns one band of a raster into a byte image and gathers what goes beside it: georeferencing,
 * units, no-data byte, class names, palette and mask. import_raster drives the work: it opens the
 * source, settles the window and sample, has convert_band fill the pixels, then prepares the
 * companions and hands them to the image write together. convert_band either copies bytes or
 * stretches values linearly, and notes which in an ImportScaling. The sidecar records, palette,
 * header text and notes read that ImportScaling, so they must come after the conversion.
 */
#include "hosttools/convert/raster_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>

#include "hosttools/convert/import_description.h"
#include "hosttools/convert/import_mask.h"
#include "hosttools/files/dat_image.h"
#include "hosttools/files/file_replacement.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/image_sidecar.h"
#include "hosttools/files/image_validity.h"
#include "hosttools/gdal/band_scaling.h"
#include "hosttools/gdal/header_metadata.h"
#include "hosttools/gdal/raster_source.h"

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// A 256-colour palette file: 256 entries of red, green, blue, 0.
constexpr size_t VGA_PALETTE_BYTES = 1024;

// The workbench's name field holds 29 characters.
constexpr size_t TYPED_NAME_CHARACTERS = 29;

// Commas go in from the right, so earlier insertions never shift the places still to come: 1234567
// becomes 1234,567 and then 1,234,567. Expects n of zero or more, since a minus sign would be
// counted as a digit.
std::string thousands(long long n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// Judges the size after sampling, and fills reason only when it returns false. The caller puts the
// source's name in front, so the text starts with the numbers.
bool fits_format(const ImportShape& shape, std::string& reason) {
    if (shape.pixels <= MAX_DAT_PIXELS && shape.lines <= MAX_DAT_LINES) return true;
    // Both divisions round up, because a single pixel over the limit already needs the next
    // sample. They start from the window's width and height in source pixels, not the sampled
    // counts, so the advice replaces the user's sample instead of multiplying it.
    const long long sample_fit = std::max((shape.width + MAX_DAT_PIXELS - 1) / MAX_DAT_PIXELS,
                                          (shape.height + MAX_DAT_LINES - 1) / MAX_DAT_LINES);
    reason = thousands(shape.pixels) + " x " + thousands(shape.lines) + " pixels do not fit an image file, whose ";
    // The three conditions build one sentence whether the pixels, the lines or both are over; the
    // joining words appear only for both.
    if (shape.pixels > MAX_DAT_PIXELS) reason += "lines hold at most " + thousands(MAX_DAT_PIXELS) + " pixels";
    if (shape.pixels > MAX_DAT_PIXELS && shape.lines > MAX_DAT_LINES) reason += " and whose ";
    if (shape.lines > MAX_DAT_LINES) reason += "line count is at most " + thousands(MAX_DAT_LINES);
    reason += "; take a part with --window X Y W H or one pixel of every S x S block with --sample S (--sample " +
              std::to_string(sample_fit) + " fits it)";
    return false;
}

// Every value an 8- or 16-bit integer band can hold, signed or not.
constexpr int SMALL_INTEGER_FIRST = INT16_MIN;
// 98304 slots: -32768 sits at index 0, 0 at 32768 and 65535 at 98303, so signed and unsigned bands
// share one table.
constexpr int SMALL_INTEGER_COUNT = UINT16_MAX - INT16_MIN + 1;

// A no-data value of NaN equals nothing, not even itself; the finite test is what rejects those
// pixels. Infinities are invalid as well.
bool is_valid_value(const RasterSource& source, double v) {
    return std::isfinite(v) && !(source.has_no_data && v == source.no_data);
}

// Small integers are ranked by counting them and scaled through a table of
// every possible value: one pass over the pixels and no sorting.
void scale_small_integers(const ImportRequest& request, const RasterSource& source, const std::vector<int32_t>& values,
                          DatImage& image, ImportScaling& scaling) {
    // A bottom of 1 sets byte 0 aside for no-data. It depends on the band declaring a no-data
    // value, not on a pixel holding it, and record_no_data and record_units later read it back.
    scaling.scale.bottom = source.has_no_data ? 1 : 0;
    std::vector<uint64_t> counts(SMALL_INTEGER_COUNT, 0);
    uint64_t valid = 0;
    for (const int32_t v : values) {
        // No-data pixels stay out of the ranking; a fill such as -9999 would otherwise pull the
        // low point down to itself.
        if (!is_valid_value(source, v)) continue;
        ++counts[static_cast<size_t>(v - SMALL_INTEGER_FIRST)];
        ++valid;
    }
    // With Scaling::VALUES the two end points are already in scaling.scale, put there by
    // convert_band, so the counts are not consulted.
    if (request.scaling != Scaling::VALUES) {
        // Without a valid pixel there is nothing to rank and the end points stay untouched. The
        // image still comes out defined, since each pixel then takes the table's 0 for invalid
        // values.
        scaling.no_valid_values = valid == 0;
        if (valid > 0)
            percentile_points(counts, SMALL_INTEGER_FIRST, request.low, request.high, scaling.scale.low,
                              scaling.scale.high);
    }
    // Indexed like counts. The lookup below has no range check, so the values must come from a
    // band whose type fits 16 bits; convert_band calls this only when small_integers is set.
    std::vector<uint8_t> table(SMALL_INTEGER_COUNT);
    for (size_t i = 0; i < table.size(); ++i) {
        const int v = SMALL_INTEGER_FIRST + static_cast<int>(i);
        table[i] = is_valid_value(source, v) ? scale_value(v, scaling.scale) : 0;
    }
    image.values.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        image.values[i] = table[static_cast<size_t>(values[i] - SMALL_INTEGER_FIRST)];
}

// Integer values that all lie in 0-255 are codes an image holds as they are
// (a class map, a count): copied, and no-data given a byte no valid pixel has
// when its own value is not a byte. False when they do not fit.
bool copy_codes(const RasterSource& source, const std::vector<int32_t>& values, DatImage& image,
                ImportScaling& scaling) {
    // Marks the bytes that valid pixels take, so that a no-data value outside 0-255 can be given
    // one that stays unambiguous.
    std::array<bool, 256> used{};
    bool no_data_met = false;
    for (const int32_t v : values) {
        // Tested before the range, so a no-data value such as -9999 does not by itself make the
        // band unfit for copying.
        if (source.has_no_data && v == source.no_data) {
            no_data_met = true;
        } else if (v < 0 || v > 255) {
            // Image and scaling are still untouched at both false returns, which lets convert_band
            // go on to scale the same band.
            return false;
        } else {
            used[static_cast<size_t>(v)] = true;
        }
    }
    std::optional<int> no_data_byte;
    if (source.has_no_data) {
        // A no-data value that is itself a whole byte is kept as it is. Fractions, NaN and values
        // outside 0-255 go to the search: for -9999, codes 1-5 leave 0 free and it is taken, while
        // codes 0-5 lead to 255.
        if (source.no_data >= 0 && source.no_data <= 255 && source.no_data == std::floor(source.no_data)) {
            no_data_byte = static_cast<int>(source.no_data);
        } else {
            // 0 where it is free (the byte the tools keep for no-data), else 255, else the highest free one.
            std::vector<int> candidates{0, 255};
            for (int byte = 254; byte >= 1; --byte) candidates.push_back(byte);
            for (const int byte : candidates) {
                if (!used[static_cast<size_t>(byte)]) {
                    no_data_byte = byte;
                    break;
                }
            }
            // With all 256 codes in use there is no byte left for no-data. That matters only if
            // some pixel holds it; otherwise the copy goes ahead with no no-data byte.
            if (!no_data_byte && no_data_met) return false;
        }
    }
    image.values.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t v = values[i];
        // The fallback 0 is never stored: a no-data pixel has set no_data_met, and the search
        // above then either found a byte or returned false.
        image.values[i] =
            static_cast<uint8_t>(source.has_no_data && v == source.no_data ? no_data_byte.value_or(0) : v);
    }
    // copied lets the colour table, class names and an earlier header text come along; codes tells
    // record_no_data to use the byte chosen here instead of the band's own value.
    scaling.copied = true;
    scaling.codes = true;
    scaling.no_data_byte = no_data_byte;
    return true;
}

// Takes floating-point bands, and integers too wide for the counting table. False means the read
// failed, with the cause in reason.
bool scale_real_values(const ImportRequest& request, const RasterSource& source, const ImportShape& shape,
                       DatImage& image, ImportScaling& scaling, std::string& reason) {
    std::vector<double> values;
    if (!read_band_values(source, shape, values, reason)) return false;
    // Looked for before anything is scaled, because a NaN also reserves byte 0, even in a band
    // that declares no no-data value.
    scaling.nan_met = std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
    scaling.scale.bottom = source.has_no_data || scaling.nan_met ? 1 : 0;
    if (request.scaling != Scaling::VALUES) {
        // The valid values go into a list of their own for ranking; values keeps one entry per
        // pixel, in order, for the final loop.
        std::vector<double> valid;
        valid.reserve(values.size());
        for (const double v : values) {
            if (is_valid_value(source, v)) valid.push_back(v);
        }
        scaling.no_valid_values = valid.empty();
        if (!valid.empty()) percentile_points(valid, request.low, request.high, scaling.scale.low, scaling.scale.high);
    }
    image.values.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        image.values[i] = is_valid_value(source, values[i]) ? scale_value(values[i], scaling.scale) : 0;
    }
    return true;
}

// Fills the image from the band: copied when it is 8-bit or holds only codes
// of 0-255 and nothing else was asked for, scaled linearly otherwise. A class
// map whose codes an image cannot hold is refused rather than stretched.
HostResult convert_band(const ImportRequest& request, const RasterSource& source, const ImportShape& shape,
                        DatImage& image, ImportScaling& scaling) {
    using formats::FileOutcome;
    // Kept for stretch_note, which must tell end points the user gave from points taken out of the
    // band.
    scaling.choice = request.scaling;
    std::string reason;
    // The bytes are read straight into the image. codes is not set on this path, so record_no_data
    // works from the band's declared value.
    if (source.unsigned_8_bit && request.scaling == Scaling::DEFAULT) {
        scaling.copied = true;
        if (!read_band_bytes(source, shape, image.values, reason))
            return host_failure(FileOutcome::READ_FAILED, reason);
        return host_done();
    }
    // request.low and request.high carry two meanings: source values under Scaling::VALUES,
    // percentages under the other choices. Here they are sorted into the matching fields.
    if (request.scaling == Scaling::VALUES) {
        scaling.scale = LinearScale{request.low, request.high};
    } else {
        scaling.low_percent = request.low;
        scaling.high_percent = request.high;
    }
    // Small integers are read as integers under any scaling. Wider ones come here only by default,
    // to try the plain copy; with an explicit scaling they go straight to scale_real_values.
    if (source.integer_type && (source.small_integers || request.scaling == Scaling::DEFAULT)) {
        std::vector<int32_t> values;
        if (!read_band_integers(source, shape, values, reason)) return host_failure(FileOutcome::READ_FAILED, reason);
        if (request.scaling == Scaling::DEFAULT) {
            if (copy_codes(source, values, image, scaling)) return host_done();
            if (source.is_class_map()) {
                return host_failure(FileOutcome::FORMAT_REFUSED,
                                    "band " + std::to_string(source.band_number) +
                                        " is a class map whose codes do not all lie in 0-255, which an image "
                                        "holds; --scale MIN MAX or --percent LO HI stretches it all the same");
            }
        }
        // Wider integers that could not be copied fall through, and the band is read a second
        // time, as doubles.
        if (source.small_integers) {
            scale_small_integers(request, source, values, image, scaling);
            return host_done();
        }
    }
    if (!scale_real_values(request, source, shape, image, scaling, reason))
        return host_failure(FileOutcome::READ_FAILED, reason);
    return host_done();
}

// An export's header text comes back when the image comes back unchanged.
bool carried_header_text(const RasterSource& source, const ImportShape& shape, const ImportScaling& scaling,
                         const DatImage& image, formats::HeaderText& header_text) {
    // Cheap tests first: a scaled, sampled or cut image cannot be the exported one, so no digest
    // is computed for it.
    if (!scaling.copied || shape.sample != 1 || shape.width != source.raster_pixels ||
        shape.height != source.raster_lines)
        return false;
    const char* hex = source.dataset->GetMetadataItem(HEADER_BYTES_ITEM);
    const char* text = source.dataset->GetMetadataItem(HEADER_TEXT_ITEM);
    const char* digest = source.dataset->GetMetadataItem(IMAGE_DIGEST_ITEM);
    // The digest covers the image's size and its bytes, so a single changed pixel makes the stored
    // header text stale and import_raster writes a fresh description instead.
    if (digest == nullptr || digest != image_digest(image.pixels, image.lines, image.values)) return false;
    // The bytes in hex are there only where the readable text does not give them back.
    if (hex != nullptr) return header_bytes_from_hex(hex, header_text);
    return text != nullptr && header_bytes_from_text(text, header_text);
}

// Only the last part of the path counts, so a directory with a dot or blank raises no note. An
// empty result means there is nothing to say, as in the other note functions.
std::string workbench_note(const std::string& stem) {
    const std::string name = fs::path(stem).filename().string();
    if (name.find_first_of(" .") != std::string::npos)
        return "the workbench cuts a typed name at its first blank or \".\", so it cannot load " + name +
               ".DAT; a NAME without them can be loaded";
    if (name.size() > TYPED_NAME_CHARACTERS)
        return "the workbench's name field holds 29 characters, fewer than " + name + " has";
    return {};
}

// An image larger than the workbench holds loads only in part or sampled.
std::string size_note(const std::string& image_path, const ImportShape& shape) {
    if (shape.pixels <= WORKBENCH_PIXELS && shape.lines <= WORKBENCH_LINES) return {};
    // Rounded up, so that the sampled image fits. For 1000 x 600 pixels against 512 x 256, the
    // line sample is (600 + 255) / 256 = 3 and the pixel sample (1000 + 511) / 512 = 2.
    const long long line_sample = (shape.lines + WORKBENCH_LINES - 1) / WORKBENCH_LINES;
    const long long pixel_sample = (shape.pixels + WORKBENCH_PIXELS - 1) / WORKBENCH_PIXELS;
    return fs::path(image_path).filename().string() + " is " + thousands(shape.pixels) + " x " +
           thousands(shape.lines) + " pixels, more than the 512 x 256 the workbench holds whole: load it in the " +
           "subimage form with line sample " + std::to_string(line_sample) + " and pixel sample " +
           std::to_string(pixel_sample) + ", or a part of it; or import it with --fit or a --window";
}

// --fit chose the sample itself: say which, and what it gave.
std::string fit_note(const ImportRequest& request, const std::string& image_path, const ImportShape& shape) {
    if (!request.fit) return {};
    const std::string sample = std::to_string(shape.sample);
    return "--fit took line sample " + sample + " and pixel sample " + sample + " (the centre pixel of every " +
           sample + " x " + sample + " block): " + fs::path(image_path).filename().string() + " is " +
           thousands(shape.pixels) + " x " + thousands(shape.lines) + " pixels";
}

// A band stretched between its own percentile points has bytes of its own
// units: two such bands give no meaningful NDVI, ratio or sum.
std::string stretch_note(const ImportScaling& scaling) {
    // Copied bytes were not stretched, end points given by the user can be shared between bands,
    // and a band without valid pixels has no points to report.
    if (scaling.copied || scaling.choice == Scaling::VALUES || scaling.no_valid_values) return {};
    char points[120];
    std::snprintf(points, sizeof points, "%g %% and %g %% points (%.10g and %.10g)", scaling.low_percent,
                  scaling.high_percent, scaling.scale.low, scaling.scale.high);
    return std::string("the band was stretched between its own ") + points +
           ": a band stretched by its own points does not combine with it in an NDVI, ratio or arithmetic; "
           "import both with one --scale 0 MAX, or give sparn-calc the scenes themselves";
}

// NAME must name a file: not empty, not a directory, not ending in "/".
bool usable_name(const std::string& name, std::string& message) {
    if (name.empty()) {
        message = "import needs a NAME for the image file, such as SCENE";
        return false;
    }
    // The error_code form does not throw: a path that cannot be examined counts as no directory
    // here, and the import goes on with it.
    std::error_code error;
    if (name.back() == '/' || fs::path(name).filename() == "." || fs::path(name).filename() == ".." ||
        fs::is_directory(name, error)) {
        // Normalising keeps the suggestion readable: "out/" gives out/SCENE, and "out/.." gives
        // plain SCENE.
        message = name + ": is a directory; give a NAME inside it, such as " +
                  (fs::path(name) / "SCENE").lexically_normal().string();
        return false;
    }
    return true;
}

// The units of the image's bytes: source value = offset + scale x byte, the
// band's own scale and offset applied after the import's line.
void record_units(const RasterSource& source, const ImportScaling& scaling, ImageSidecar& sidecar) {
    const bool band_units = source.scale != 1 || source.offset != 0;
    if (scaling.copied) {
        // A copied byte equals the stored band value, so without a scale or offset of the band's
        // own there are no units to record.
        if (!band_units) return;
        sidecar.has_units = true;
        sidecar.scale = source.scale;
        sidecar.offset = source.offset;
        return;
    }
    const LinearScale& line = scaling.scale;
    // With equal end points the step would be 0 and every byte would stand for the same value, so
    // no units are recorded.
    if (scaling.no_valid_values || line.high == line.low) return;
    // Inverts the stretch. With low 0, high 508 and bottom 1 the step is 508 / 254 = 2 and the
    // line's offset -2: byte 1 gives 0, byte 255 gives 508. A band scale of 0.1 and offset of 5
    // turn this into scale 0.2 and offset 4.8, so byte 255 reads 55.8.
    const double step = (line.high - line.low) / (255.0 - line.bottom);
    sidecar.has_units = true;
    sidecar.scale = source.scale * step;
    sidecar.offset = source.offset + source.scale * (line.low - line.bottom * step);
}

// No-data: 0 alone after scaling; a copied band keeps its own value, or the
// free byte its codes gave it.
void record_no_data(const RasterSource& source, const ImportScaling& scaling, ImageSidecar& sidecar) {
    if (!scaling.copied) {
        // With a bottom of 0, byte 0 also belongs to the lowest valid values and cannot be
        // declared no-data.
        if (scaling.scale.bottom == 1) sidecar.no_data = 0;
        return;
    }
    if (scaling.codes) {
        sidecar.no_data = scaling.no_data_byte;
        return;
    }
    // An 8-bit band may declare a no-data value that no byte can equal, such as -9999 or 0.5;
    // nothing is recorded then.
    if (source.has_no_data && source.no_data >= 0 && source.no_data <= 255 &&
        source.no_data == std::floor(source.no_data))
        sidecar.no_data = static_cast<int>(source.no_data);
}

// The 256-colour palette file of a colour table: entries in the VGA's 0-63.
std::vector<uint8_t> palette_file_of(const GDALColorTable& table) {
    // Starting from zeros leaves the fourth byte of each entry at 0, and makes the entries beyond
    // a shorter colour table black.
    std::vector<uint8_t> bytes(VGA_PALETTE_BYTES, 0);
    const int count = std::min(table.GetColorEntryCount(), 256);
    for (int i = 0; i < count; ++i) {
        const GDALColorEntry* entry = table.GetColorEntry(i);
        const auto at = static_cast<size_t>(i) * 4;
        // Dropping two bits takes 0-255 to 0-63: 255 becomes 63 and 128 becomes 32. Clamping comes
        // first, so an out-of-range 300 ends at 63 instead of wrapping round in the byte.
        bytes[at] = static_cast<uint8_t>(std::clamp<short>(entry->c1, 0, 255) >> 2);
        bytes[at + 1] = static_cast<uint8_t>(std::clamp<short>(entry->c2, 0, 255) >> 2);
        bytes[at + 2] = static_cast<uint8_t>(std::clamp<short>(entry->c3, 0, 255) >> 2);
    }
    return bytes;
}

// The palette file follows the case of the sidecar's extension: .vga beside .geo, .VGA beside
// anything else.
std::string colour_file_path(const std::string& stem, const std::string& geo_path) {
    const bool lower = fs::path(geo_path).extension() == ".geo";
    return stem + (lower ? ".vga" : ".VGA");
}

}  // namespace

// The extension is compared without regard to case, so scene.Dat gives scene. Any other extension
// belongs to the name: SCENE.V2 stays whole and becomes SCENE.V2.DAT.
std::string image_stem(const std::string& name) {
    const fs::path path(name);
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dat" ? fs::path(name).replace_extension().string() : name;
}

HostResult import_raster(const ImportRequest& request, std::vector<std::string>& notes) {
    using formats::FileOutcome;
    // Notes are added only at the very end, so after a failure the list is empty rather than
    // holding those of an earlier import.
    notes.clear();
    std::string message;
    if (!usable_name(request.name, message)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, message);
    std::string reason;
    RasterSource source;
    ImportShape shape;
    if (HostResult opened = open_raster_source(request.source, request.band, source); !opened.done())
        return about(request.source, opened);
    // The shape must be chosen before its size can be judged. Whichever of the two fails has
    // filled reason, so one return serves both.
    if (!choose_import_shape(source, request.window, request.sample, request.fit, shape, reason) ||
        !fits_format(shape, reason))
        return host_failure(FileOutcome::FORMAT_REFUSED, request.source + ": " + reason);
    DatImage image;
    // Narrowed to int only after fits_format has held both counts to the format's limits.
    image.pixels = static_cast<int>(shape.pixels);
    image.lines = static_cast<int>(shape.lines);
    ImportScaling scaling;
    // The pixel buffers grow with the window, so running out of memory is reported as a refusal
    // that gives the size, not left to end the program.
    try {
        if (HostResult converted = convert_band(request, source, shape, image, scaling); !converted.done())
            return about(request.source, converted);
    } catch (const std::bad_alloc&) {
        return host_failure(FileOutcome::FORMAT_REFUSED, request.source + ": not enough memory for " +
                                                             thousands(shape.pixels * shape.lines) + " pixels");
    }

    const std::string stem = image_stem(request.name);
    const std::string image_path = stem + ".DAT";
    const std::string geo_path = sidecar_path(image_path);
    ImageSidecar sidecar;
    // The window's corner and the sample are passed along because the image's pixels are not the
    // raster's once it is cut or sampled.
    sidecar.place = for_window(source_georeferencing(source), shape.x, shape.y, shape.sample);
    record_no_data(source, scaling, sidecar);
    record_units(source, scaling, sidecar);
    // A mask of the dataset's own (or an alpha band) comes along as a mask image.
    std::vector<uint8_t> own_mask;
    if (band_has_own_mask(source)) {
        if (!read_import_mask(source, shape, own_mask, reason))
            return host_failure(FileOutcome::READ_FAILED, request.source + ": " + reason);
        sidecar.mask = mask_name_for(image_path);
    }
    // The names of the classes stay with the codes they name.
    if (scaling.copied) sidecar.class_names = source.class_names;

    // Every companion is ready under a temporary name before the image replaces anything.
    FileReplacement colours;
    // Stays empty when no palette goes along; the join below tests for that, and describe_import
    // then gets an empty file name.
    std::string colour_path;
    // The colour table is indexed by the band's own values, so it fits copied bytes only; after a
    // stretch the same byte means something else.
    if (scaling.copied && source.colour_table != nullptr) {
        colour_path = colour_file_path(stem, geo_path);
        sidecar.colour_table = fs::path(colour_path).filename().string();
        if (!companion_place_usable(colour_path, message))
            return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, message);
        if (!colours.begin(colour_path, reason))
            return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, colour_path + ": " + reason);
        const std::vector<uint8_t> bytes = palette_file_of(*source.colour_table);
        // The palette file loses two bits of each component and has no room for the fourth one, so
        // the sidecar also keeps all four components at 0-255.
        for (int i = 0; i < std::min(source.colour_table->GetColorEntryCount(), 256); ++i) {
            const GDALColorEntry* entry = source.colour_table->GetColorEntry(i);
            const auto byte = [](short c) { return static_cast<uint8_t>(std::clamp<short>(c, 0, 255)); };
            sidecar.exact_colours.push_back({byte(entry->c1), byte(entry->c2), byte(entry->c3), byte(entry->c4)});
        }
        std::ofstream out(colours.temporary(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, so that an error met while flushing the last bytes is caught as
        // well.
        out.close();
        if (!out) {
            const FileOutcome outcome = write_outcome();
            return host_failure(outcome, colour_path + ": cannot write it (" + system_reason() + ")");
        }
    }
    // Needs the finished pixels for the digest and the palette's name for the description, hence
    // its place after both.
    if (!carried_header_text(source, shape, scaling, image, image.header_text))
        image.header_text = header_text_from(
            describe_import(request.source, source, shape, scaling, fs::path(colour_path).filename().string()));
    PendingSidecar pending;
    if (HostResult prepared = pending.prepare(image_path, sidecar, "sparn-convert"); !prepared.done()) return prepared;
    if (!colour_path.empty()) pending.join(colours);
    // The mask is put in place with the image, its sidecar and its palette file, never alone.
    FileReplacement mask;
    // own_mask is filled only when the band has a mask of its own, so an empty one means there is
    // no mask image to write.
    if (!own_mask.empty()) {
        if (HostResult written = prepare_mask_image(image_path, image.lines, image.pixels, own_mask, mask);
            !written.done())
            return written;
        pending.join(mask);
    }
    // The companions gathered in pending go in with this call. colours and mask are declared at
    // function level, so they are still alive here.
    if (HostResult written = write_dat_image(image_path, image, &pending); !written.done())
        return about(image_path, written);
    // The order is the one the user reads: the sample taken, the size, the stretch, then the name.
    // Empty results are dropped.
    for (const std::string& note : {fit_note(request, image_path, shape), size_note(image_path, shape),
                                    stretch_note(scaling), workbench_note(stem)}) {
        if (!note.empty()) notes.push_back(note);
    }
    return host_done();
}

}  // namespace hosttools
