// Drive C: of the page lives in the browser's storage (IndexedDB), so that what a
// student saves is there again at the next visit.
#pragma once

#include <string>

namespace pc {

// Makes the folder and fills it with what earlier visits kept. Returns false when
// the browser has no storage for the page; the folder then holds this visit's files only.
bool mount_page_drive(const std::string& folder);

// From now on the page lists the folder's files for download and stores every
// change after the key that made it.
void hand_drive_to_page(const std::string& folder);

}  // namespace pc
