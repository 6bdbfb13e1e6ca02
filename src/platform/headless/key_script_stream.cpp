#include "platform/headless/key_script_stream.h"

#include <algorithm>

namespace pc {

namespace {

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

KeyScriptStream::~KeyScriptStream() {
    if (owns_file_ && file_ != nullptr) std::fclose(file_);
}

bool KeyScriptStream::open(const std::string& path, std::string& message) {
    path_ = path;
    if (path == "-") {
        read_from(stdin);
        return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        message = "cannot open the key script " + path;
        return false;
    }
    read_from(file);
    owns_file_ = true;
    return true;
}

void KeyScriptStream::read_from(std::FILE* file) {
    if (owns_file_ && file_ != nullptr) std::fclose(file_);
    file_ = file;
    owns_file_ = false;
}

bool KeyScriptStream::next(ScriptEvent& event, ScriptError& error) {
    error = ScriptError{};
    while (pending_.empty()) {
        if (failed_ || !read_piece(error)) return false;
    }
    event = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

bool KeyScriptStream::read_piece(ScriptError& error) {
    piece_.clear();
    // Where the piece may be cut: outside quoted text (with its \" and \\) and comments.
    bool in_quote = false;
    bool escaped = false;
    bool in_comment = false;
    int c = 0;
    while ((c = std::getc(file_)) != EOF) {
        piece_.push_back(static_cast<char>(c));
        if (in_quote) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_quote = false;
            }
            // Unclosed for this long: the parser says so.
            if (piece_.size() >= MAX_KEY_SCRIPT_PIECE_BYTES) break;
            continue;
        }
        if (in_comment) {
            if (c == '\n') break;
            continue;
        }
        if (c == '"') {
            in_quote = true;
        } else if (c == '#') {
            in_comment = true;
        } else if (c == '\n' || (is_blank(c) && piece_.size() >= KEY_SCRIPT_PIECE_BYTES)) {
            break;
        }
    }
    if (std::ferror(file_)) {
        failed_ = true;
        error.line = line_;
        error.message = "cannot read the key script " + path_;
        return false;
    }
    if (piece_.empty()) return false;
    if (!parse_key_script(piece_, parsed_, error)) {
        failed_ = true;
        error.line += line_ - 1;
        return false;
    }
    line_ += static_cast<int>(std::count(piece_.begin(), piece_.end(), '\n'));
    for (ScriptEvent& event : parsed_) pending_.push_back(std::move(event));
    return true;
}

}  // namespace pc
