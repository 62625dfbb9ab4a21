#pragma once

#include <string>

namespace engine {

// Opens links in the desktop's browser: the desktop host installs Open as the link opener.
class DesktopLinks {
public:
    // Starts the desktop's opener (xdg-open) on the address, without a shell and with the
    // address as its one argument; false when it cannot be started or the address is refused.
    static bool Open(const std::string& url);
    // Only web addresses go out: an address read as an option or a local file is refused.
    static bool Acceptable(const std::string& url);
};

}  // namespace engine
