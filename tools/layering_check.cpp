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
// "A -/-> B" forbids it: no file of A reaches a header of B or of a name inside
// B, neither itself nor through the headers it includes, whatever the uses
// allow. A line "A -> B/C" excepts B/C.
//
// "A -> pc::machine()" lets the files of A call the PC's machine(); no other
// file may (comments and strings do not count).
//
// Four rules hold whatever the table says: SDL headers belong to platform/window
// only, emscripten's to platform/web only; nothing under platform/ includes a
// header of the system, though it may use a leaf (a name that itself uses
// nothing: pure facts shared by the PC and the system); the frontends (window,
// headless, web) include nothing of each other. The table may not break them,
// name a folder that does not exist or go round in a circle.
//
// Every allowance must be used: a line "A -> B" that no include of A needs (one
// of a header of B or of a name B reaches), and a line "A -> pc::machine()"
// where no file of A calls it, are faults of the table's line.
//
// Each fault is named as "FILE:LINE: what is wrong". The status is 0 for a clean
// tree, 1 for includes or calls that break the layering, 2 for a table that
// cannot be used.
#include <algorithm>
#include <array>
#include <cctype>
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
constexpr std::string_view MACHINE = "pc::machine()";
constexpr std::string_view FORBIDS = "-/->";

struct Use {
    std::string to;
    int line = 0;  // in the table, from 1
};

struct Table {
    std::map<std::string, std::vector<Use>> uses;  // every name, with the names it uses
    std::map<std::string, std::set<std::string>> reach;
    std::map<std::string, std::vector<Use>> forbidden;  // every name, with the names it may never reach
    std::map<std::string, int> machine_callers;         // with their line in the table
};

// What the files really include and call, to find the table's unused lines.
struct Usage {
    std::set<std::pair<std::string, std::string>> includes;  // from, to
    std::set<std::string> machine_callers;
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
        const size_t forbids = text.find(FORBIDS);
        const size_t arrow = forbids != std::string_view::npos ? forbids : text.find("->");
        const size_t arrow_size = forbids != std::string_view::npos ? FORBIDS.size() : 2;
        const std::string from(trim(text.substr(0, arrow == std::string_view::npos ? 0 : arrow)));
        const std::string to(arrow == std::string_view::npos ? "" : trim(text.substr(arrow + arrow_size)));
        if (arrow == std::string_view::npos || from.empty() || to.empty() || from.find(' ') != std::string::npos ||
            to.find(' ') != std::string::npos) {
            faults.push_back({path, number, "expected \"FOLDER -> FOLDER\" or \"FOLDER -/-> FOLDER\""});
            continue;
        }
        const bool forbidden = forbids != std::string_view::npos;
        const bool machine = to == MACHINE;
        if (machine && forbidden) {
            faults.push_back({path, number, "who may call pc::machine() is listed, not forbidden"});
            continue;
        }
        bool usable = true;
        for (const std::string& name : machine ? std::vector{from} : std::vector{from, to}) {
            if (!fs::exists(src / name)) {
                faults.push_back({path, number, "no " + name + " under " + src.string()});
                usable = false;
            }
        }
        if (!forbidden && between_frontends(from, to)) {
            faults.push_back({path, number, "the frontends use nothing of each other: " + from + " -> " + to});
            usable = false;
        }
        if (!usable) continue;
        table.uses[from];
        if (machine) {
            table.machine_callers.emplace(from, number);
        } else if (forbidden) {
            table.forbidden[from].push_back({to, number});
            table.uses[to];
        } else {
            table.uses[from].push_back({to, number});
            table.uses[to];
        }
    }
    // The PC may use a leaf of pure facts, nothing else outside platform/.
    for (const auto& [from, uses] : table.uses) {
        for (const Use& use : uses) {
            if (is_platform(from) && !is_platform(use.to) && !table.uses[use.to].empty()) {
                faults.push_back({path, use.line, "the PC uses nothing of the system: " + from + " -> " + use.to});
            }
        }
    }
    // A use may except a name inside a forbidden one, but not the forbidden name itself.
    for (const auto& [from, forbidden] : table.forbidden) {
        for (const Use& ban : forbidden) {
            for (const Use& use : table.uses[from]) {
                if (use.to == ban.to) {
                    faults.push_back({path, ban.line,
                                      from + " -/-> " + ban.to + " contradicts line " + std::to_string(use.line) +
                                          ", " + from + " -> " + use.to});
                }
            }
        }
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

// One "#include" of a file: where it stands, what it names, and the file under
// the source tree it is when it is one.
struct Include {
    int line = 0;
    std::string spelled;  // with its quotes or angle brackets
    std::string header;
    std::optional<std::string> to;        // the table name it belongs to
    std::optional<std::string> resolved;  // relative to the source tree
};

struct SourceFile {
    std::string shown;  // as the faults name it
    std::optional<std::string> owner;
    std::vector<Include> includes;
    std::string code;  // the text without its comments and literals
};

using SourceTree = std::map<std::string, SourceFile>;  // by the path relative to the source tree

// The text with every comment and string or character literal blanked, lines kept.
std::string code_only(const std::string& text) {
    std::string code = text;
    size_t i = 0;
    auto blank = [&code](size_t from, size_t to) {
        for (size_t k = from; k < to && k < code.size(); ++k) {
            if (code[k] != '\n') code[k] = ' ';
        }
    };
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? text.size() : end);
            i = end == std::string::npos ? text.size() : end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (text.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            const std::string close = ")" + text.substr(i + 2, open == std::string::npos ? 0 : open - i - 2) + "\"";
            const size_t end = open == std::string::npos ? std::string::npos : text.find(close, open);
            const size_t stop = end == std::string::npos ? text.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (text[i] == '"' ||
                   (text[i] == '\'' &&
                    (i == 0 || !std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {  // not 1'000
            const char quote = text[i];
            size_t k = i + 1;
            while (k < text.size() && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            const size_t stop = std::min(k + 1, text.size());
            blank(i, stop);
            i = stop;
        } else {
            ++i;
        }
    }
    return code;
}

bool identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The lines (from 1) on which the code calls pc::machine(): "machine()" unqualified
// or qualified by pc, never a member's or another namespace's machine().
std::vector<int> machine_calls(const std::string& code) {
    std::vector<int> lines;
    constexpr std::string_view NAME = "machine";
    for (size_t at = code.find(NAME); at != std::string::npos; at = code.find(NAME, at + 1)) {
        const size_t after = at + NAME.size();
        if ((at > 0 && identifier_char(code[at - 1])) || (after < code.size() && identifier_char(code[after])))
            continue;
        size_t k = after;
        while (k < code.size() && std::isspace(static_cast<unsigned char>(code[k]))) ++k;
        if (k >= code.size() || code[k] != '(') continue;
        ++k;
        while (k < code.size() && std::isspace(static_cast<unsigned char>(code[k]))) ++k;
        if (k >= code.size() || code[k] != ')') continue;
        size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
        if (before > 0 && (code[before - 1] == '.' || code[before - 1] == '>')) continue;  // a member
        if (before >= 2 && code.compare(before - 2, 2, "::") == 0) {
            size_t end = before - 2;
            while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
            size_t begin = end;
            while (begin > 0 && identifier_char(code[begin - 1])) --begin;
            if (code.compare(begin, end - begin, "pc") != 0) continue;
        }
        const int line =
            1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        if (lines.empty() || lines.back() != line) lines.push_back(line);  // one fault per line
    }
    return lines;
}

SourceFile read_source(const fs::path& src, const fs::path& file, const Table& table) {
    SourceFile source;
    const std::string relative = file.lexically_relative(src).generic_string();
    source.shown = (src / relative).string();
    source.owner = owner(table, relative);
    std::ifstream in(file);
    std::string text;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        text += line;
        text += '\n';
        const std::string_view spelled = included(line);
        if (spelled.empty()) continue;
        Include include;
        include.line = number;
        include.spelled = spelled;
        include.header = std::string(spelled.substr(1, spelled.size() - 2));
        // A project header is named from the source tree, or from the including file's own folder.
        include.to = owner(table, include.header);
        if (fs::is_regular_file(src / include.header)) {
            include.resolved = fs::path(include.header).lexically_normal().generic_string();
        } else if (spelled.front() == '"' && fs::is_regular_file(file.parent_path() / include.header)) {
            include.resolved =
                (file.parent_path() / include.header).lexically_normal().lexically_relative(src).generic_string();
            if (!include.to) include.to = owner(table, *include.resolved);
        }
        source.includes.push_back(include);
    }
    source.code = code_only(text);
    return source;
}

// The forbidden name of from that covers the name to, unless a use of from excepts it.
std::optional<std::string> forbidding(const Table& table, const std::string& from, const std::string& to) {
    const auto bans = table.forbidden.find(from);
    if (bans == table.forbidden.end()) return std::nullopt;
    for (const Use& use : table.uses.at(from)) {
        if (use.to == to) return std::nullopt;
    }
    for (const Use& ban : bans->second) {
        if (to == ban.to || to.starts_with(ban.to + "/")) return ban.to;
    }
    return std::nullopt;
}

// The first header reached from start (itself or through its includes) that a
// ban of from covers; the headers of from itself are checked on their own.
std::optional<std::string> forbidden_reach(const SourceTree& tree, const Table& table, const std::string& from,
                                           const std::string& start, std::string& ban) {
    std::set<std::string> seen{start};
    std::vector<std::string> open{start};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        const auto found = tree.find(next);
        if (found == tree.end()) continue;
        for (const Include& include : found->second.includes) {
            if (!include.to || *include.to == from) continue;
            if (const std::optional<std::string> banned = forbidding(table, from, *include.to)) {
                ban = *banned;
                return include.header;
            }
            if (include.resolved && seen.insert(*include.resolved).second) open.push_back(*include.resolved);
        }
    }
    return std::nullopt;
}

bool is_leaf(const Table& table, const std::string& name) {
    const auto found = table.uses.find(name);
    return found != table.uses.end() && found->second.empty();
}

void check_file(const SourceTree& tree, const SourceFile& file, const Table& table, Usage& usage,
                std::vector<Fault>& faults) {
    const std::string& from = *file.owner;
    for (const Include& include : file.includes) {
        auto fault = [&](const std::string& what) { faults.push_back({file.shown, include.line, what}); };

        if (is_sdl(include.header)) {
            if (from != WINDOW) fault("SDL headers belong to platform/window only: " + include.spelled);
            continue;
        }
        if (include.header == "emscripten.h" || include.header.starts_with("emscripten/")) {
            if (from != WEB) fault("emscripten headers belong to platform/web only: " + include.spelled);
            continue;
        }
        if (!include.to) continue;  // the host's and the compiler's headers
        const std::string& to = *include.to;
        if (to != from) {
            if (is_platform(from) && !is_platform(to) && !is_leaf(table, to)) {
                fault("the PC includes nothing of the system: " + include.header + " (" + to + ")");
                continue;
            }
            if (between_frontends(from, to)) {
                fault("the frontends include nothing of each other: " + include.header);
                continue;
            }
            if (const std::optional<std::string> ban = forbidding(table, from, to)) {
                fault(from + " may never use " + *ban + ": " + include.header + " (" + from + " -/-> " + *ban +
                      " in the layering table)");
                continue;
            }
            if (table.reach.at(from).count(to) == 0) {
                fault(from + " may not include " + include.header + ": no " + from + " -> " + to +
                      " in the layering table");
                continue;
            }
            usage.includes.emplace(from, to);
        }
        std::string ban;
        if (to != from && include.resolved) {
            if (const std::optional<std::string> reached = forbidden_reach(tree, table, from, *include.resolved, ban)) {
                fault(from + " may never use " + ban + ": " + include.header + " leads to " + *reached + " (" + from +
                      " -/-> " + ban + " in the layering table)");
            }
        }
    }
    const std::vector<int> calls = machine_calls(file.code);
    if (!calls.empty()) usage.machine_callers.insert(from);
    if (table.machine_callers.count(from) == 0) {
        for (const int line : calls) {
            faults.push_back(
                {file.shown, line,
                 from + " may not call pc::machine(): no " + from + " -> pc::machine() in the layering table"});
        }
    }
}

// The table's allowances that nothing in the tree needs.
void check_unused(const Table& table, const Usage& usage, const std::string& path, std::vector<Fault>& faults) {
    // A line "A -> B" is needed by an include of B itself, or by an include that
    // no other line of A would allow without it.
    std::set<std::pair<std::string, std::string>> needed;
    for (const auto& [from, uses] : table.uses) {
        for (const Use& use : uses) {
            std::set<std::string> without;
            for (const Use& other : uses) {
                if (other.to == use.to) continue;
                without.insert(other.to);
                without.insert(table.reach.at(other.to).begin(), table.reach.at(other.to).end());
            }
            for (const auto& [includer, to] : usage.includes) {
                if (includer == from && (to == use.to || without.count(to) == 0)) needed.emplace(from, use.to);
            }
        }
    }
    for (const auto& [from, uses] : table.uses) {
        for (const Use& use : uses) {
            if (needed.count({from, use.to}) == 0) {
                faults.push_back(
                    {path, use.line,
                     "unused: no include of " + from + " needs " + from + " -> " + use.to + "; remove the line"});
            }
        }
    }
    for (const auto& [from, line] : table.machine_callers) {
        if (usage.machine_callers.count(from) == 0) {
            faults.push_back({path, line, "unused: no file of " + from + " calls pc::machine(); remove the line"});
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
        SourceTree tree;
        for (const fs::path& file : files) {
            tree.emplace(file.lexically_relative(src).generic_string(), read_source(src, file, table));
        }
        std::set<std::string> unknown;
        Usage usage;
        for (const auto& [relative, file] : tree) {
            if (file.owner) {
                check_file(tree, file, table, usage, faults);
            } else if (const std::string folder = relative.substr(0, relative.find('/'));
                       unknown.insert(folder).second) {
                faults.push_back({file.shown, 1, folder + " has no line in the layering table"});
            }
        }
        check_unused(table, usage, argv[2], faults);
        std::sort(faults.begin(), faults.end());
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
        std::fprintf(stderr, "%zu fault(s) break the layering of %s\n", faults.size(), argv[2]);
        return 1;
    }
    return 0;
}
