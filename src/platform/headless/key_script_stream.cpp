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
    // Where the piece may be cut: at a blank between tokens, never inside a
    // comment or a <...> or {...} token. The tokens are read as the parser
    // reads them: <...> and {...} run to their closing character or a blank,
    // whatever they hold; a word runs to a blank or a '#'; quoted text (with
    // its \" and \\) to its closing quote.
    enum class Within { BETWEEN, WORD, CLOSED, QUOTE, ESCAPE, COMMENT };
    Within within = Within::BETWEEN;
    // Quoted text cut at the end of the last piece is reopened; the parser then
    // cannot know where it began, and the stream says it never closed.
    bool quote_reopened = quote_continues_;
    if (quote_continues_) {
        piece_.push_back('"');
        within = Within::QUOTE;
        quote_continues_ = false;
    }
    char closing = 0;
    int lines = 0;
    // The bytes of a character not yet whole, which a comment does not keep.
    std::string partial;
    auto refuse = [&](int line, std::string message) {
        failed_ = true;
        error.line = line;
        error.message = std::move(message);
        return false;
    };
    int c = 0;
    while ((c = std::getc(file_)) != EOF) {
        // A word or quoted text that goes on past a piece's length is cut before
        // a whole character: the two halves type the same keys.
        const bool cut_here = piece_.size() >= KEY_SCRIPT_PIECE_BYTES && utf8_.at_boundary() && (c & 0xC0) != 0x80;
        if (cut_here && within == Within::WORD && !is_blank(c) && c != '#') {
            std::ungetc(c, file_);
            break;
        }
        if (cut_here && within == Within::QUOTE && c != '\\' && c != '"' && c != '\r' && c != '\n') {
            std::ungetc(c, file_);
            piece_.push_back('"');
            quote_continues_ = true;
            break;
        }
        // A byte that is not UTF-8 ends the piece at once; the parser refuses it
        // where it stands, after anything wrong before it.
        const bool valid = utf8_.take(static_cast<uint8_t>(c));
        if (!valid && within == Within::COMMENT) piece_ += partial;
        partial = utf8_.at_boundary() ? std::string() : partial + static_cast<char>(c);
        if (!valid) {
            piece_.push_back(static_cast<char>(c));
            break;
        }
        if (c == '\n') ++lines;
        // A comment gives no keys and the parser reads nothing in it but its
        // characters: only its end is kept, however long it is.
        if (within == Within::COMMENT && c != '\n') continue;
        piece_.push_back(static_cast<char>(c));
        switch (within) {
            case Within::ESCAPE:
                within = Within::QUOTE;
                continue;
            case Within::QUOTE:
                if (c == '"') {
                    within = Within::BETWEEN;
                    quote_reopened = false;
                    continue;
                }
                if (c == '\\') within = Within::ESCAPE;
                // Unclosed for this long, though every piece of it is short.
                if (++quote_bytes_ > MAX_KEY_SCRIPT_PIECE_BYTES)
                    return refuse(quote_line_, std::string(NO_CLOSING_QUOTE));
                continue;
            case Within::COMMENT:
                within = Within::BETWEEN;
                break;
            case Within::CLOSED:
                if (c == closing) {
                    within = Within::BETWEEN;
                    continue;
                }
                // Unclosed for this long: the parser says so.
                if (!is_blank(c) && piece_.size() < MAX_KEY_SCRIPT_PIECE_BYTES) continue;
                within = Within::BETWEEN;
                break;
            case Within::WORD:
                if (c == '#') {
                    within = Within::COMMENT;
                    continue;
                }
                // A key name or lock glued to a word: the parser refuses the word at it.
                if (c == '<' || c == '{' || c == '"') break;
                if (!is_blank(c)) continue;
                within = Within::BETWEEN;
                break;
            case Within::BETWEEN:
                if (is_blank(c)) break;
                within = c == '"'               ? Within::QUOTE
                         : c == '#'             ? Within::COMMENT
                         : c == '<' || c == '{' ? Within::CLOSED
                                                : Within::WORD;
                closing = c == '<' ? '>' : '}';
                if (within == Within::QUOTE) {
                    quote_line_ = line_ + lines;
                    quote_bytes_ = 0;
                }
                continue;
        }
        // Here c is a blank between tokens, the end of a comment or of a token
        // the parser refuses: a line end cuts the piece, and so does any blank
        // once the piece is long.
        if (within != Within::BETWEEN || c == '\n' || piece_.size() >= KEY_SCRIPT_PIECE_BYTES) break;
    }
    if (std::ferror(file_)) return refuse(line_, "cannot read the key script " + path_);
    // A character cut off by the end is the parser's to refuse.
    if (c == EOF && within == Within::COMMENT) piece_ += partial;
    if (piece_.empty()) return false;
    if (!parse_key_script(piece_, parsed_, error)) {
        failed_ = true;
        // Quoted text reopened here and never closed began on an earlier line.
        error.line = quote_reopened && error.message == NO_CLOSING_QUOTE ? quote_line_ : error.line + line_ - 1;
        return false;
    }
    line_ += lines;
    for (ScriptEvent& event : parsed_) pending_.push_back(std::move(event));
    return true;
}

}  // namespace pc
