// Key scripts written out: the keys a program read, as a line of the script
// language that reads them back the same (named keys, words or quoted text,
// the lock toggles, snapshots).
#pragma once

#include <string>
#include <string_view>

#include "platform/common/snapshot_files.h"
#include "platform/keyboard.h"

namespace pc {

// One line of a script being written.
class KeyScriptLine {
public:
    // Returns false for a key the script language has no token for (it is left out).
    bool add_key(Key key);
    void add_toggle(Lock lock);
    void add_snap(std::string_view name);
    // {png-shape:screen} or {png-shape:4:3}: the shape of the snapshots after it.
    void add_shape(PictureShape shape);
    bool empty() const { return tokens_.empty() && text_.empty(); }
    // The line's tokens, the note as a comment after them, and a line end; the
    // line is empty again afterwards.
    std::string take(std::string_view note);

private:
    void add_token(std::string_view token);
    void end_text();

    std::string tokens_;
    std::string text_;  // typed characters not yet written, as code page 437 bytes
};

}  // namespace pc
