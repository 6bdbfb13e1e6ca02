// A second process that attacks a folder as another user of it could, through
// the names in that folder: the moment a temporary file (~sparn~N.tmp)
// appears there, it renames a link of its own, pointing at a victim file, over
// the temporary's name; the moment a private folder (~sparn~XXXXXX) appears, it
// exchanges such a link with the folder's name, the folder moving aside under
// a name .swapN. What it leaves are links to the victim under ~sparn~ names,
// and folders and links under .swap names.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace reliability {

class LinkSwapper {
public:
    // Starts watching folder; links point at victim.
    LinkSwapper(const std::filesystem::path& folder, const std::filesystem::path& victim);
    ~LinkSwapper();
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    bool running() const { return child_ > 0; }
    // The links swapped in so far.
    int swaps();

private:
    pid_t child_ = -1;
    int counted_ = -1;  // one byte a swap
    int swaps_ = 0;
};

}  // namespace reliability
