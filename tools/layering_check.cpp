// Checks every #include under the source tree against the layering of the program.
//
//   layering_check SRC_DIR TABLE
//
// The table names who may include whom: each line "A -> B" lets the files of A
// include the headers of B and of everything B may include in turn. A name is a
// folder under SRC_DIR ("platform/window" is the window frontend, "platform"
// then means the rest of platform/) or a file directly in it ("main.cpp"). A
// file belongs to the longest name its path starts with, and may always include
// its own folder's headers. "#" starts a comment.
//
// Four rules hold whatever the table says: SDL headers belong to platform/window
// only, emscripten's to platform/web only; nothing under platform/ includes a
// header of the system; the frontends (window, headless, web) include nothing of
// each other. The table may not break them, name a folder that does not exist or
// go round in a circle.
//
// Each fault is named as "FILE:LINE: what is wrong". The status is 0 for a clean
// tree, 1 for includes that break the layering, 2 for a table that cannot be used.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view WINDOW = "platform/window";
constexpr std::string_view WEB = "platform/web";
constexpr std::array<std::string_view, 3> FRONTENDS{"platform/window", "platform/headless", "platform/web"};

struct Use {
    std::string to;
    int line = 0;  // in the table, from 1
};

struct Table {
    std::map<std::string, std::vector<Use>> uses;  // every name, with the names it uses
    std::map<std::string, std::set<std::string>> reach;
};

struct Fault {
    std::string file;
    int line = 0;
    std::string what;
    bool operator<(const Fault& other) const {
        return file != other.file ? file < other.file : line != other.line ? line < other.line : what < other.what;
    }
};

bool is_frontend(std::string_view name) {
    return std::find(FRONTENDS.begin(), FRONTENDS.end(), name) != FRONTENDS.end();
}

bool between_frontends(std::string_view from, std::string_view to) {
    return from != to && is_frontend(from) && is_frontend(to);
}

bool is_platform(std::string_view name) {
    return name == "platform" || name.starts_with("platform/");
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The table's own faults come back as faults of the table file.
bool read_table(const std::string& path, const fs::path& src, Table& table, std::vector<Fault>& faults) {
    std::ifstream in(path);
    if (!in) {
        faults.push_back({path, 0, "cannot read the layering table"});
        return false;
    }
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        std::string_view text = raw;
        text = trim(text.substr(0, text.find('#')));
        if (text.empty()) continue;
        const size_t arrow = text.find("->");
        const std::string from(trim(text.substr(0, arrow == std::string_view::npos ? 0 : arrow)));
        const std::string to(arrow == std::string_view::npos ? "" : trim(text.substr(arrow + 2)));
        if (arrow == std::string_view::npos || from.empty() || to.empty() || from.find(' ') != std::string::npos ||
            to.find(' ') != std::string::npos) {
            faults.push_back({path, number, "expected \"FOLDER -> FOLDER\""});
            continue;
        }
        bool usable = true;
        for (const std::string& name : {from, to}) {
            if (!fs::exists(src / name)) {
                faults.push_back({path, number, "no " + name + " under " + src.string()});
                usable = false;
            }
        }
        if (is_platform(from) && !is_platform(to)) {
            faults.push_back({path, number, "the PC uses nothing of the system: " + from + " -> " + to});
            usable = false;
        }
        if (between_frontends(from, to)) {
            faults.push_back({path, number, "the frontends use nothing of each other: " + from + " -> " + to});
            usable = false;
        }
        if (!usable) continue;
        table.uses[from].push_back({to, number});
        table.uses[to];
    }
    if (!faults.empty()) return false;

    // Everything each name may include, through the uses of the names it uses.
    for (const auto& [name, uses] : table.uses) {
        std::set<std::string>& reached = table.reach[name];
        std::vector<std::string> open{name};
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            for (const Use& use : table.uses[next]) {
                if (use.to == name) {
                    faults.push_back({path, use.line,
                                      next + " -> " + name + " closes a circle: " + name + " already reaches " + next});
                } else if (reached.insert(use.to).second) {
                    open.push_back(use.to);
                }
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults.empty();
}

// The longest table name that the path (relative to the source tree) is or lies in.
std::optional<std::string> owner(const Table& table, const std::string& path) {
    std::optional<std::string> best;
    for (const auto& [name, uses] : table.uses) {
        if ((path == name || path.starts_with(name + "/")) && (!best || name.size() > best->size())) best = name;
    }
    return best;
}

bool is_sdl(std::string_view header) {
    for (size_t at = 0; at != std::string_view::npos;) {
        if (header.substr(at).starts_with("SDL")) return true;
        at = header.find('/', at);
        if (at != std::string_view::npos) ++at;
    }
    return false;
}

// The header of an "#include" line, with its quotes or angle brackets; empty for any other line.
std::string_view included(std::string_view line) {
    line = trim(line);
    if (!line.starts_with('#')) return {};
    line = trim(line.substr(1));
    if (!line.starts_with("include")) return {};
    line = trim(line.substr(7));
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return {};
    const size_t close = line.find(line.front() == '"' ? '"' : '>', 1);
    return close == std::string_view::npos ? std::string_view{} : line.substr(0, close + 1);
}

void check_file(const fs::path& src, const fs::path& file, const Table& table, std::vector<Fault>& faults,
                std::set<std::string>& unknown) {
    const std::string relative = file.lexically_relative(src).generic_string();
    const std::string shown = (src / relative).string();
    const std::optional<std::string> from = owner(table, relative);
    if (!from) {
        const std::string folder = relative.substr(0, relative.find('/'));
        if (unknown.insert(folder).second) faults.push_back({shown, 1, folder + " has no line in the layering table"});
        return;
    }
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string_view spelled = included(line);
        if (spelled.empty()) continue;
        const std::string header(spelled.substr(1, spelled.size() - 2));
        auto fault = [&](const std::string& what) { faults.push_back({shown, number, what}); };

        if (is_sdl(header)) {
            if (*from != WINDOW) fault("SDL headers belong to platform/window only: " + std::string(spelled));
            continue;
        }
        if (header == "emscripten.h" || header.starts_with("emscripten/")) {
            if (*from != WEB) fault("emscripten headers belong to platform/web only: " + std::string(spelled));
            continue;
        }
        // A project header is named from the source tree, or from the including file's own folder.
        std::optional<std::string> to = owner(table, header);
        if (!to && spelled.front() == '"' && fs::exists(file.parent_path() / header)) {
            to =
                owner(table, (file.parent_path() / header).lexically_normal().lexically_relative(src).generic_string());
        }
        if (!to || *to == *from) continue;  // the host's and the compiler's headers, or its own

        if (is_platform(*from) && !is_platform(*to)) {
            fault("the PC includes nothing of the system: " + header + " (" + *to + ")");
        } else if (between_frontends(*from, *to)) {
            fault("the frontends include nothing of each other: " + header);
        } else if (table.reach.at(*from).count(*to) == 0) {
            fault(*from + " may not include " + header + ": no " + *from + " -> " + *to + " in the layering table");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: layering_check SRC_DIR TABLE\n");
        return 2;
    }
    const fs::path src = argv[1];
    if (!fs::is_directory(src)) {
        std::fprintf(stderr, "%s: no such folder\n", argv[1]);
        return 2;
    }
    Table table;
    std::vector<Fault> faults;
    const bool table_ok = read_table(argv[2], src, table, faults);
    if (table_ok) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(src)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        std::set<std::string> unknown;
        for (const fs::path& file : files) check_file(src, file, table, faults, unknown);
    }
    for (const Fault& fault : faults) {
        if (fault.line > 0) {
            std::fprintf(stderr, "%s:%d: %s\n", fault.file.c_str(), fault.line, fault.what.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", fault.file.c_str(), fault.what.c_str());
        }
    }
    if (!table_ok) return 2;
    if (!faults.empty()) {
        std::fprintf(stderr, "%zu include(s) break the layering of %s\n", faults.size(), argv[2]);
        return 1;
    }
    return 0;
}
