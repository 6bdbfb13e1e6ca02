// What the emulated DOS refuses before it reaches the host: names its file
// system does not allow, device names, and the failures a test injects.
#include <array>
#include <cctype>
#include <string_view>

#include "platform/dos.h"

namespace pc {

namespace {

// Characters no DOS file name may hold, besides the control characters. The
// colon is allowed only as the second character, after a drive letter.
constexpr std::string_view REFUSED_CHARACTERS = "\"*+,:;<=>?[]|";

// The devices DOS answers to in every directory and with any extension.
constexpr std::array<std::string_view, 12> DEVICE_NAMES{"nul",  "con",  "aux",  "prn",  "com1", "com2",
                                                        "com3", "com4", "lpt1", "lpt2", "lpt3", "clock$"};

bool is_device_name(std::string_view component) {
    const std::string_view base = component.substr(0, component.find('.'));
    for (std::string_view device : DEVICE_NAMES) {
        if (base.size() != device.size()) continue;
        bool same = true;
        for (size_t i = 0; i < base.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(base[i])) == device[i];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

bool Dos::name_is_valid(std::string_view name) const {
    // The PC's own host paths are its data files; a typed host path goes round
    // the drive letters and is refused like any name the DOS cannot take.
    if (!name.empty() && name.front() == '/') return is_data_file(name);
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.remove_prefix(2);
    // Folders entered so far below the drive's directory: ".." may not climb above it.
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view component = name.substr(start, end - start);
        for (char c : component) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || REFUSED_CHARACTERS.find(c) != std::string_view::npos) return false;
        }
        if (is_device_name(component)) return false;
        if (component == "..") {
            if (--depth < 0) return false;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

bool Dos::drive_is_mapped(std::string_view name) const {
    if (name.size() < 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0]))) return true;
    return !drives_[static_cast<size_t>(std::toupper(static_cast<unsigned char>(name[0])) - 'A')].empty();
}

void Dos::inject_failure(FileOperation operation, int k) {
    operation_calls_.fill(0);
    failing_operation_ = operation;
    failing_call_ = k;
    injected_failure_hit_ = false;
}

void Dos::clear_injected_failure() {
    operation_calls_.fill(0);
    failing_operation_.reset();
    injected_failure_hit_ = false;
}

int Dos::operation_calls(FileOperation operation) const {
    return operation_calls_[static_cast<size_t>(operation)];
}

bool Dos::fails_now(FileOperation operation) {
    const int calls = ++operation_calls_[static_cast<size_t>(operation)];
    if (failing_operation_ != operation || calls != failing_call_) return false;
    injected_failure_hit_ = true;
    return true;
}

}  // namespace pc
