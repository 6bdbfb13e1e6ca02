#include "platform/web/page_drive.h"

#include <emscripten.h>

// The JavaScript below uses no arrow functions: formatted as C++ they would come apart.
// clang-format off

EM_ASYNC_JS(int, page_mount_drive, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        return 0;
    }
    return await new Promise(function(resolve) {
        FS.syncfs(true, function(error) { resolve(error ? 0 : 1); });
    });
});

EM_JS(void, page_set_drive, (const char* folder), { Module.page.setDrive(UTF8ToString(folder)); });
// clang-format on

namespace pc {

bool mount_page_drive(const std::string& folder) {
    return page_mount_drive(folder.c_str()) != 0;
}

void hand_drive_to_page(const std::string& folder) {
    page_set_drive(folder.c_str());
}

}  // namespace pc
