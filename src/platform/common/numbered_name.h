// The files a frontend numbers itself, screenshots and recordings:
// sparn-0001.png, sparn-0002.keys, ... up to 9999, each the first number
// whose name no file holds yet, so that nothing earlier is replaced.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pc {

// What an attempt to make a file under a free name came to.
enum class NameUse {
    MADE,    // the file is there
    TAKEN,   // another program made one under the name meanwhile; the next name is tried
    FAILED,  // the file cannot be made; no further name is tried
};

// Offers make each name sparn-NNNN.extension that no file holds, NNNN from
// 0001 up, until it makes its file. The name made comes back; empty when make
// failed or every name is taken.
std::string make_numbered_file(std::string_view extension, const std::function<NameUse(const std::string&)>& make);

// "sparn-0001.extension ... sparn-9999.extension", for the message when every name is taken.
std::string numbered_name_range(std::string_view extension);

}  // namespace pc
