#include "platform/web/page_drive.h"

#include <emscripten.h>

// The JavaScript below uses no arrow functions: formatted as C++ they would come apart.
// clang-format off

EM_ASYNC_JS(int, page_open_drive, (const char* folder), {
    return await Module.page.drive.open(UTF8ToString(folder)) ? 1 : 0;
});

EM_JS(void, page_set_drive, (const char* folder), { Module.page.drive.start(UTF8ToString(folder)); });
// clang-format on

namespace pc {

bool mount_page_drive(const std::string& folder) {
    return page_open_drive(folder.c_str()) != 0;
}

void hand_drive_to_page(const std::string& folder) {
    page_set_drive(folder.c_str());
}

}  // namespace pc
