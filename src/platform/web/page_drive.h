// Drive C: of the page is a folder in memory, which the page keeps in the
// browser's storage file by file (each copy of the page a storage of its own),
// so that what a student adds or saves is there again at the next visit. The
// program never waits on that storage: its writes are done in memory at once.
#pragma once

#include <string>

namespace pc {

// Makes the folder and fills it with what earlier visits kept. Returns false when
// the browser keeps no files for the page; the folder then holds this visit's files only.
bool mount_page_drive(const std::string& folder);

// From now on the page lists the folder's files for download and keeps every
// change in the browser's storage after the key that made it.
void hand_drive_to_page(const std::string& folder);

}  // namespace pc
