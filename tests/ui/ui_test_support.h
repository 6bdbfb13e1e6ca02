// Helpers shared by the toolkit's tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/test_machine.h"

namespace ui_test {

// A one-character token is typed, a longer one is a named key ("Up", "Esc").
inline void queue_keys(test_support::TestPc& pc, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (key.size() == 1) {
            pc.type(key);
        } else {
            pc.press(key);
        }
    }
}

// Columns column ... column + length - 1 of a text row of the page.
inline std::string cells(const test_support::TestPc& pc, int page, int row, int column, int length) {
    return pc.row_text(row, page).substr(static_cast<size_t>(column), static_cast<size_t>(length));
}

}  // namespace ui_test
