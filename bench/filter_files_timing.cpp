// The file filters timed from file to file on the largest image the format
// allows (1,024 x 32,767), each as a ratio to the I/O floor: a plain
// line-by-line copy through the same buffers. OpenCV's 3 x 3 median and
// filter2D on the same file, read and written whole, are the yardstick. The
// engines' outputs are checked against the plain scalar filters.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <vector>

#include "filters/file_engines.h"
#include "filters/scalar_reference.h"
#include "formats/file_layouts.h"
#include "image/file_stream.h"
#include "platform/machine.h"
#include "support/test_machine.h"

namespace {

constexpr int LINES = 32767;
constexpr int PIXELS = 1024;
constexpr int RUNS = 3;
constexpr size_t HEADER = formats::FILE_HEADER_BYTES;

using Bytes = std::vector<uint8_t>;

// The size is taken first, and file_size throws when the file does not exist. A failed open or a
// short read gives an empty vector, which check_output then reports as a difference, since the
// sizes cannot match.
Bytes read_host(const std::string& name) {
    Bytes bytes(std::filesystem::file_size(name));
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    if (f != nullptr) std::fclose(f);
    return bytes;
}

void write_host(const std::string& name, const uint8_t* data, size_t count) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(data, 1, count, f);
    std::fclose(f);
}

// A scene with smooth regions, edges and noise, so that no filter has it easy.
Bytes make_image_file() {
    // The vector starts as zeros, so header bytes that are not set below stay 0.
    Bytes file(HEADER + size_t{LINES} * PIXELS);
    std::copy(formats::IMAGE_SIGNATURE.begin(), formats::IMAGE_SIGNATURE.end(), file.begin());
    // Both numbers are stored low byte first: 32,767 is 0x7FFF and becomes FF 7F, 1,024 is 0x0400
    // and becomes 00 04.
    file[4] = LINES & 0xFF;
    file[5] = LINES >> 8;
    file[6] = PIXELS & 0xFF;
    file[7] = PIXELS >> 8;
    // The fixed seed gives the same image in every run, so timings and outputs can be compared
    // between runs.
    std::mt19937 random(1234);
    for (int l = 0; l < LINES; ++l) {
        for (int p = 0; p < PIXELS; ++p) {
            const int base = ((l / 97 + p / 131) % 2 != 0) ? 200 : (l * 3 + p) % 160;
            // The remainder is 0 to 40, so the noise is -20 to 20. The clamp below is needed at
            // the dark end: a ramp value of 5 with noise -20 is -15, which the cast alone would
            // turn into 241.
            const int noise = static_cast<int>(random() % 41) - 20;
            file[HEADER + size_t(l) * PIXELS + p] = static_cast<uint8_t>(std::clamp(base + noise, 0, 255));
        }
    }
    return file;
}

// Keeps the fastest run, not the mean, because other work on the computer can only add time. The
// start value is larger than any real run, so the first run replaces it.
double time_ms(const std::function<void()>& body) {
    double best = 1e30;
    for (int run = 0; run < RUNS; ++run) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

// The floor: every line read and written through the engines' buffers, unchanged.
void copy_lines() {
    (void)image::stream_file(pc::machine().dos, "big.dat", "copy.dat", [](image::FileStream& stream) {
        // The header comes before the lines in the file, so it must pass through first; the line
        // loop then starts at the first pixel.
        std::array<uint8_t, HEADER> header{};
        stream.read(header);
        stream.write(header);
        std::array<uint8_t, PIXELS> line{};
        for (int l = 0; l < LINES; ++l) {
            stream.read(line);
            stream.write(line);
        }
    });
}

// Reading and writing are inside the timed call, so the OpenCV figures cover the same file-to-file
// path as the engines. The header is carried over from the input.
void opencv_file_to_file(const std::function<void(const cv::Mat&, cv::Mat&)>& operation, const std::string& out) {
    Bytes file = read_host("big.dat");
    // The matrix only points into the vector, just past the header, and copies nothing; file must
    // therefore stay alive and unresized until the operation is done.
    const cv::Mat source(LINES, PIXELS, CV_8UC1, file.data() + HEADER);
    cv::Mat result;
    operation(source, result);
    std::FILE* f = std::fopen(out.c_str(), "wb");
    std::fwrite(file.data(), 1, HEADER, f);
    // A matrix that OpenCV allocates itself has its rows end to end, so a single write takes all
    // the lines.
    std::fwrite(result.data, 1, size_t{LINES} * PIXELS, f);
    std::fclose(f);
}

bool check_output(const char* name, const Bytes& input, filters_reference::Operation operation,
                  const filters::Kernel& kernel) {
    const Bytes output = read_host(name);
    const Bytes pixels(input.begin() + HEADER, input.end());
    const Bytes expected = filters_reference::filter_image(operation, kernel, pixels, LINES, PIXELS);
    // The size test must stay first: the two comparisons take their length from the input side and
    // would run past the end of a shorter output.
    const bool same = output.size() == input.size() &&
                      std::equal(input.begin(), input.begin() + HEADER, output.begin()) &&
                      std::equal(expected.begin(), expected.end(), output.begin() + HEADER);
    std::printf("  %-12s %s the scalar reference\n", name, same ? "equals" : "DIFFERS FROM");
    return same;
}

}  // namespace

int main() {
    // Turns off OpenCV's own threading, so that the yardstick runs on one thread as the printed
    // heading says.
    cv::setNumThreads(0);
    const auto directory = std::filesystem::temp_directory_path() / "sparn_filter_bench";
    std::filesystem::create_directories(directory);
    // From here on the bare file names used by the filters, the copy and the checks all resolve
    // inside the scratch directory.
    std::filesystem::current_path(directory);
    const Bytes input = make_image_file();
    write_host("big.dat", input.data(), input.size());

    test_support::TestPc pc;
    filters::Kernel kernel;  // 1 ... 9, divisor 45
    // The nine weights add up to 0, so a flat area gives a weighted sum of 0: 8 x 200 less eight
    // times 200.
    filters::Kernel edges{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128};
    formats::FileResult result;

    std::printf("File to file, %d lines of %d pixels (%.1f MB), best of %d, one thread:\n", LINES, PIXELS,
                static_cast<double>(input.size()) / 1e6, RUNS);
    const double floor_ms = time_ms(copy_lines);
    struct Timing {
        const char* name;
        double ms;
    };
    // The timings run while this list is being built, and a braced list is evaluated from left to
    // right, so the filters run in the order shown. Each writes a file of its own, which leaves
    // the engines' outputs in place for the checks further down.
    std::vector<Timing> timings{
        {"3x3 kernel 1...9",
         time_ms([&] { result = filters::filter_3x3(pc.machine.dos, "big.dat", "3x3.dat", kernel, LINES, PIXELS); })},
        {"3x3 kernel edges",
         time_ms([&] { result = filters::filter_3x3(pc.machine.dos, "big.dat", "edges.dat", edges, LINES, PIXELS); })},
        {"median",
         time_ms([&] { result = filters::filter_median(pc.machine.dos, "big.dat", "median.dat", LINES, PIXELS); })},
        {"texture",
         time_ms([&] { result = filters::filter_texture(pc.machine.dos, "big.dat", "texture.dat", LINES, PIXELS); })},
        {"OpenCV medianBlur(3)", time_ms([&] {
             opencv_file_to_file([](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 3); }, "cv_median.dat");
         })},
        {"OpenCV filter2D 3x3", time_ms([&] {
             opencv_file_to_file(
                 [](const cv::Mat& s, cv::Mat& d) {
                     // The weights 1 to 9 add up to 45, so dividing by 45 keeps the overall
                     // brightness; these are the numbers of the default kernel above.
                     const cv::Mat k = (cv::Mat_<float>(3, 3) << 1, 2, 3, 4, 5, 6, 7, 8, 9) / 45.0f;
                     // A depth of -1 keeps that of the source, so the result stays at 8 bits and
                     // one byte per pixel, as the write afterwards assumes.
                     cv::filter2D(s, d, -1, k);
                 },
                 "cv_filter2d.dat");
         })},
    };
    std::printf("  %-22s %8.1f ms   1.00 x floor\n", "I/O floor (copy)", floor_ms);
    for (const Timing& t : timings) std::printf("  %-22s %8.1f ms  %5.2f x floor\n", t.name, t.ms, t.ms / floor_ms);
    std::printf("Goal: each engine within 1.50 x the floor; OpenCV at least 2.5 x slower than the engines.\n");

    bool all_same = check_output("3x3.dat", input, filters_reference::Operation::KERNEL, kernel);
    // The call stands to the left of &&, so it runs even when an earlier check has failed and
    // every output gets its own line in the report.
    all_same = check_output("edges.dat", input, filters_reference::Operation::KERNEL, edges) && all_same;
    all_same = check_output("median.dat", input, filters_reference::Operation::MEDIAN, kernel) && all_same;
    all_same = check_output("texture.dat", input, filters_reference::Operation::TEXTURE, kernel) && all_same;

    // Steps out of the directory before deleting it, since Windows refuses to remove the current
    // directory of a running process.
    std::filesystem::current_path(directory.parent_path());
    std::filesystem::remove_all(directory);
    // Only the comparison with the scalar reference decides the exit status; the timing goal is
    // printed but not enforced.
    return all_same ? 0 : 1;
}
