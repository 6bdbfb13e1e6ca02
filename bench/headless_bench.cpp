// Keys through the headless frontend: a test suite of golden screens is only as
// quick as this path. Once bare (the frontend and the keyboard alone) and once
// with the real program moving through its main menu.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_frontend.h"
#include "platform/headless/key_script.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace {

std::vector<pc::ScriptEvent> parsed(const std::string& script) {
    std::vector<pc::ScriptEvent> events;
    pc::ScriptError error;
    if (!pc::parse_key_script(script, events, error)) std::fprintf(stderr, "bad script: %s\n", error.message.c_str());
    return events;
}

void BM_HeadlessKeysBare(benchmark::State& state) {
    std::string script;
    for (int i = 0; i < 1000; ++i) script += i % 10 == 9 ? "<Down> {caps}\n" : "abc ";
    const std::vector<pc::ScriptEvent> events = parsed(script);
    int64_t keys = 0;
    for (auto _ : state) {
        pc::HeadlessFrontend frontend(events, "", "");
        pc::Machine machine(pc::AdapterKind::VGA, frontend);
        try {
            for (;;) {
                benchmark::DoNotOptimize(machine.wait_key());
                ++keys;
            }
        } catch (const pc::ProgramEnd&) {
        }
    }
    state.SetItemsProcessed(keys);
}
BENCHMARK(BM_HeadlessKeysBare);

void BM_HeadlessKeysMainMenu(benchmark::State& state) {
    // The program insists on a help file; a blank one of the right size will do.
    auto data = std::filesystem::temp_directory_path() / "sparn-headless-bench";
    std::filesystem::create_directories(data);
    if (std::FILE* help = std::fopen((data / "sparn13.hlp").string().c_str(), "wb")) {
        std::vector<char> blank(665 * 80, ' ');
        std::fwrite(blank.data(), 1, blank.size(), help);
        std::fclose(help);
    }
    // Past the title screen, then down and up the menu items.
    std::string script = "x ";
    const int moves = static_cast<int>(state.range(0));
    for (int i = 0; i < moves; ++i) script += i % 16 < 8 ? "<Down> " : "<Up> ";
    const std::vector<pc::ScriptEvent> events = parsed(script);
    for (auto _ : state) {
        pc::HeadlessFrontend frontend(events, "", "");
        pc::Machine machine(pc::AdapterKind::VGA, frontend);
        machine.dos.set_data_directory(data.string());
        pc::install(&machine);
        try {
            shell::run_program(machine);
        } catch (const pc::ProgramEnd&) {
        }
        pc::install(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(events.size()));
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessKeysMainMenu)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_FinalDumpAndPicture(benchmark::State& state) {
    auto directory = std::filesystem::temp_directory_path() / "sparn-dump-bench";
    std::filesystem::create_directories(directory);
    pc::HeadlessFrontend unused({}, "", "");
    pc::Machine machine(pc::AdapterKind::VGA, unused);
    for (int row = 0; row < pc::TEXT_ROWS; ++row) {
        for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
            machine.video.write_char(0, row, column, static_cast<uint8_t>(row * 80 + column), 0x1F);
        }
    }
    std::string message;
    for (auto _ : state) {
        pc::write_snapshot(machine, (directory / "d.txt").string(), (directory / "d.png").string(), message);
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_FinalDumpAndPicture)->Unit(benchmark::kMillisecond);

}  // namespace
