/*
 * Composes the header text of a filter's or a calculation's output and readies the sidecar that
 * goes with it. Both text builders put the sentence on the operation first and give the bytes left
 * over to the inputs' own texts, cut to fit by quoted_input. prepare_output_sidecar reads the
 * sidecars of all inputs before it hands the merged one to the caller's PendingSidecar, which the
 * caller then commits or joins with the image. Nothing is kept between calls.
 */
#include "hosttools/dat/engine_provenance.h"

#include <cstdio>
#include <filesystem>

#include "hosttools/files/dat_image.h"

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// Directories are dropped, so /data/b4.dat appears as b4.dat and the text does not depend on where
// the inputs lay.
std::string name_of(const std::string& path) {
    return fs::path(path).filename().string();
}

// Nine significant digits without trailing zeros: 0.1 gives 0.1 and 2.0 gives 2.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The input's own text after its name, cut so that every input gets its share of the 503 bytes.
std::string quoted_input(const std::string& path, const formats::HeaderText& text, size_t room) {
    // Trailing breaks and blanks go because a line end is added below; an input with an empty text
    // leaves its name and the colon.
    std::string line = name_of(path) + ": " + header_text_before_end(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // The 2 is the line end. With a room of 100, a line of more than 98 bytes keeps its first 95,
    // and the dots and line end bring it to exactly 100.
    if (line.size() + 2 > room) line = line.substr(0, room > 5 ? room - 5 : 0) + "...";
    return line + "\r\n";
}

std::string kernel_text(const filters::Kernel& kernel) {
    std::string text = "3x3 filter (kernel";
    for (const int16_t c : kernel.coefficients) text += " " + std::to_string(c);
    return text + ", divisor " + std::to_string(kernel.divisor) + ", offset " + std::to_string(kernel.offset) + ")";
}

}  // namespace

formats::HeaderText filter_header_text(const FilterRequest& request, const formats::HeaderText& input,
                                       bool units_dropped) {
    std::string what;
    switch (request.filter) {
        case FileFilter::KERNEL_3X3:
            what = kernel_text(request.kernel);
            break;
        case FileFilter::MEDIAN:
            what = "3x3 median filter";
            break;
        case FileFilter::TEXTURE:
            what = "3x3 texture (variance)";
            break;
        case FileFilter::SMOOTH:
            what = "3x3 smoothing (mean)";
            break;
        case FileFilter::GRADIENT:
            what = "Gradients (Roberts cross)";
            break;
    }
    std::string text = what + " of " + name_of(request.in) + ", by sparn-filter.\r\n";
    if (units_dropped)
        text += "Not in the units of " + name_of(request.in) + ": its scale and offset do not apply.\r\n";
    // The subtraction below is unsigned, so it is made only when the text so far leaves room;
    // otherwise the room is 0.
    const size_t used = text.size() + 1;  // and the Ctrl-Z
    text +=
        quoted_input(request.in, input, formats::HeaderText{}.size() > used ? formats::HeaderText{}.size() - used : 0);
    return header_text_from(text);
}

formats::HeaderText calc_header_text(const CalcRequest& request, const formats::HeaderText& first,
                                     const formats::HeaderText& second) {
    const std::string a = name_of(request.first);
    const std::string b = name_of(request.second);
    std::string text;
    switch (request.operation) {
        case CalcOperation::MASK:
            text = b + " where " + a + " lies in " + std::to_string(request.low) + "-" + std::to_string(request.high) +
                   ", 0 elsewhere";
            break;
        case CalcOperation::NDVI:
            text = "NDVI of " + a + " (near-infrared) and " + b +
                   " (red): 256 (A - B) / (A + B), negative as 0, both 0 as 255";
            break;
        case CalcOperation::RATIO:
            text = "Ratio " + a + " / " + b + " x " + number(request.scaling.gain) + " + " +
                   number(request.scaling.offset);
            break;
        case CalcOperation::ARITH:
            text = number(request.coefficients.a) + " x " + a + " + " + number(request.coefficients.b) + " x " + b +
                   " + " + number(request.coefficients.c);
            break;
    }
    text += ", by sparn-calc.\r\n";
    // One byte stays free for the end mark, as in filter_header_text.
    const size_t total = formats::HeaderText{}.size() - 1;
    // Each input gets half of what the operation's sentence leaves: of 502 bytes, a sentence of
    // 102 leaves 200 for each.
    const size_t share = total > text.size() ? (total - text.size()) / 2 : 0;
    text += quoted_input(request.first, first, share);
    text += quoted_input(request.second, second, share);
    return header_text_from(text);
}

HostResult prepare_output_sidecar(const std::vector<std::string>& inputs, const std::string& out,
                                  const std::string& program, PendingSidecar& pending, std::vector<std::string>& notes,
                                  const OutputValues& values) {
    std::vector<ImageSidecar> sidecars(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        bool found = false;
        // One unreadable sidecar ends the call before pending is touched.
        if (HostResult read = read_sidecar_of(inputs[i], sidecars[i], found); !read.done()) return read;
    }
    ImageSidecar kept;
    if (!sidecars.empty()) kept.place = sidecars[0].place;
    // Units come from the first input alone, and only if it states them; otherwise the output's
    // sidecar makes no claim about units.
    if (values.keep_units && !sidecars.empty() && sidecars[0].has_units) {
        kept.has_units = true;
        kept.scale = sidecars[0].scale;
        kept.offset = sidecars[0].offset;
    }
    // No-data and mask come from the caller, never from an input's sidecar, as the output's bytes
    // may use the input's no-data value for real results.
    kept.no_data = values.no_data;
    kept.mask = values.mask;
    // The first input is the reference, so a single input is compared with nothing. A differing
    // place adds a note but does not stop the run.
    for (size_t i = 1; i < inputs.size(); ++i) {
        if (!(sidecars[i].place == kept.place))
            notes.push_back(name_of(inputs[i]) + " lies elsewhere than " + name_of(inputs[0]) +
                            " (their georeferencing differs); " + name_of(out) + " keeps that of " +
                            name_of(inputs[0]));
    }
    return pending.prepare(out, kept, program);
}

}  // namespace hosttools
