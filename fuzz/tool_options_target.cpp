// The command lines of sparn-filter, sparn-calc and sparn-convert: any words
// (the input's lines, at most 64 of them) give a request or a one-line error,
// never a crash; the files a request names are words of the command line (an
// empty one too), and the same words give the same answer twice.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_targets.h"
#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/commandline/convert_arguments.h"
#include "hosttools/commandline/filter_arguments.h"

namespace fuzz {

namespace {

// Bounds the work for one input: once 64 words are cut, the rest of the input is ignored.
constexpr size_t MOST_WORDS = 64;

// The words are views into the input, so the input's bytes must outlive them. Empty lines are kept
// as empty words: "ab\n\nc" gives "ab", "" and "c", cut at offsets 0, 3 and 4. An empty input
// gives one empty word, so the parsers are never handed an empty list.
std::vector<std::string_view> words_of(std::span<const uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    std::vector<std::string_view> words;
    size_t at = 0;
    // The test is <= so that a newline at the very end still yields its empty last word: for
    // "a\n", at is 2, equal to the size, and "" is added. The next at is 3, which ends the loop.
    while (at <= text.size() && words.size() < MOST_WORDS) {
        // The last line has no newline after it; find then returns npos, which min brings down to
        // the text's size.
        const size_t end = std::min(text.find('\n', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Compares whole words exactly, so a value joined to its option by '=' does not count as a word of
// its own, and an empty name matches only an empty word.
bool among(std::span<const std::string_view> words, const std::string& name) {
    return std::find(words.begin(), words.end(), name) != words.end();
}

// The error is one line, and not empty.
std::string check_error(std::string_view tool, const std::string& error) {
    // As in the other checks here, a returned text is the problem found and an empty one means
    // that none was.
    if (error.empty()) return std::string(tool) + ": a refused command line without an error";
    if (error.find('\n') != std::string::npos) return std::string(tool) + ": an error of more than one line";
    return "";
}

// Parses the same words into two fresh requests, so that a result depending on leftover state or
// an unset field can show up as a difference. The answers are compared before the first is judged,
// for refused command lines as well as accepted ones.
std::string filter_words(std::span<const std::string_view> words) {
    hosttools::FilterRequest first;
    hosttools::FilterRequest second;
    // Both commands start at the same value, so a parser that leaves the command alone when it
    // refuses the words does not look inconsistent.
    hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
    hosttools::ToolCommand again = hosttools::ToolCommand::RUN;
    std::string error;
    std::string error_again;
    const bool parsed = hosttools::parse_filter_arguments(words, first, command, error);
    // The second parse has to stay the leftmost operand: || evaluates from left to right, and the
    // comparisons after it read what that parse filled in.
    if (parsed != hosttools::parse_filter_arguments(words, second, again, error_again) || error != error_again ||
        command != again || first.in != second.in || first.out != second.out)
        return "sparn-filter: the same words gave two answers";
    if (!parsed) return check_error("sparn-filter", error);
    // The files matter only for a run; for other commands the request's names are not looked at.
    if (command == hosttools::ToolCommand::RUN && (!among(words, first.in) || !among(words, first.out)))
        return "sparn-filter: a run on files the command line does not name";
    return "";
}

// Works as filter_words does. In first.first the left name is the request of the first parse, the
// right one its field for an input file.
std::string calc_words(std::span<const std::string_view> words) {
    hosttools::CalcRequest first;
    hosttools::CalcRequest second;
    hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
    hosttools::ToolCommand again = hosttools::ToolCommand::RUN;
    std::string error;
    std::string error_again;
    const bool parsed = hosttools::parse_calc_arguments(words, first, command, error);
    if (parsed != hosttools::parse_calc_arguments(words, second, again, error_again) || error != error_again ||
        command != again || first.first != second.first || first.out != second.out)
        return "sparn-calc: the same words gave two answers";
    if (!parsed) return check_error("sparn-calc", error);
    if (command == hosttools::ToolCommand::RUN && (!among(words, first.first) || !among(words, first.out)))
        return "sparn-calc: a run on files the command line does not name";
    return "";
}

// Here the command is part of the parsed arguments, so there is no separate pair of commands to
// compare. Which file names are checked depends on that command.
std::string convert_words(std::span<const std::string_view> words) {
    hosttools::ConvertArguments first;
    hosttools::ConvertArguments second;
    std::string error;
    std::string error_again;
    const bool parsed = hosttools::parse_convert_arguments(words, first, error);
    if (parsed != hosttools::parse_convert_arguments(words, second, error_again) || error != error_again ||
        first.command != second.command)
        return "sparn-convert: the same words gave two answers";
    if (!parsed) return check_error("sparn-convert", error);
    // Names must come through exactly as typed: for the words import, scene.tif and SCENE, a
    // request naming SCENE.DAT would be reported.
    if (first.command == hosttools::ConvertCommand::IMPORT &&
        (!among(words, first.import.source) || !among(words, first.import.name)))
        return "sparn-convert: an import of files the command line does not name";
    if (first.command == hosttools::ConvertCommand::EXPORT &&
        (!among(words, first.export_request.image) || !among(words, first.export_request.out)))
        return "sparn-convert: an export of files the command line does not name";
    return "";
}

// The reverse of words_of, for writing seeds: {"median", "-b"} becomes the nine bytes
// "median\n-b". The first word must not be empty, because a newline is written only once there are
// bytes before it.
Bytes lines(std::initializer_list<std::string_view> words) {
    Bytes bytes;
    for (const std::string_view word : words) {
        if (!bytes.empty()) bytes.push_back('\n');
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    return bytes;
}

}  // namespace

// Every parser gets the same words, whichever tool they were meant for, so a seed written for one
// tool also tests how the others refuse or read it. The first problem ends the run.
std::string tool_options_target(std::span<const uint8_t> input) {
    const std::vector<std::string_view> words = words_of(input);
    for (const auto check : {filter_words, calc_words, convert_words}) {
        if (std::string problem = check(words); !problem.empty()) return problem;
    }
    return "";
}

// Between them the seeds give option values both as the next word and joined by '=', and include
// lists of numbers, an option on its own and words following --version.
std::vector<Bytes> tool_options_seeds() {
    return {
        lines({"median", "in.tif", "out.tif", "--threads", "4"}),
        lines({"3x3", "--kernel=1,2,3,4,5,6,7,8,9", "--divisor", "45", "IN.DAT", "OUT.DAT"}),
        lines({"ndvi", "nir.tif", "red.tif", "ndvi.tif", "--scale", "0", "10000"}),
        lines({"arith", "--coefficients", "1,-1,128", "--bands=4,3", "scene.tif", "out.tif"}),
        lines({"mask", "--range", "10", "200", "A.DAT", "B.DAT", "C.DAT"}),
        lines({"import", "scene.tif", "SCENE", "--band", "2", "--window", "0", "0", "512", "256"}),
        lines({"export", "SCENE.DAT", "scene.png", "--lut=S.STR", "--palette", "C.PAL"}),
        lines({"--help"}),
        lines({"median", "-b"}),
        lines({"--version", "x", "--percent", "2", "98"}),
    };
}

}  // namespace fuzz
