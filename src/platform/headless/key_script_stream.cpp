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
    // Where the piece may be cut: at a blank between tokens, never inside quoted
    // text (with its \" and \\) or a comment. The tokens are read as the parser
    // reads them: <...> and {...} run to their closing character or a blank,
    // whatever they hold; a word runs to a blank or a '#'.
    enum class Within { BETWEEN, WORD, CLOSED, QUOTE, ESCAPE, COMMENT };
    Within within = Within::BETWEEN;
    char closing = 0;
    int c = 0;
    while ((c = std::getc(file_)) != EOF) {
        // A comment gives no keys and the parser reads nothing in it: only its
        // end is kept, however long it is.
        if (within == Within::COMMENT && c != '\n') continue;
        piece_.push_back(static_cast<char>(c));
        const bool long_piece = piece_.size() >= MAX_KEY_SCRIPT_PIECE_BYTES;
        switch (within) {
            case Within::QUOTE:
                if (c == '\\') within = Within::ESCAPE;
                if (c == '"') within = Within::BETWEEN;
                // Unclosed for this long: the parser says so.
                if (long_piece) break;
                continue;
            case Within::ESCAPE:
                within = Within::QUOTE;
                continue;
            case Within::COMMENT:
                within = Within::BETWEEN;
                break;
            case Within::CLOSED:
                if (c == closing) {
                    within = Within::BETWEEN;
                    continue;
                }
                if (!is_blank(c) && !long_piece) continue;
                within = Within::BETWEEN;
                break;
            case Within::WORD:
                if (c == '#') {
                    within = Within::COMMENT;
                    continue;
                }
                // A word this long is cut after a whole character: its two halves type the same keys.
                if (!is_blank(c) && !(long_piece && c < 0x80)) continue;
                within = Within::BETWEEN;
                break;
            case Within::BETWEEN:
                if (is_blank(c)) break;
                within = c == '"'               ? Within::QUOTE
                         : c == '#'             ? Within::COMMENT
                         : c == '<' || c == '{' ? Within::CLOSED
                                                : Within::WORD;
                closing = c == '<' ? '>' : '}';
                continue;
        }
        // Here c is a blank between tokens, the end of a comment, or the last
        // byte of a piece that grew too long: a line end cuts the piece, and so
        // does any blank once the piece is long.
        if (long_piece || c == '\n' || piece_.size() >= KEY_SCRIPT_PIECE_BYTES) break;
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
