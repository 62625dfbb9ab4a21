#include "engine/platform/DesktopLinks.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace engine {

bool DesktopLinks::Acceptable(const std::string& url) {
    auto starts = [&url](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!starts("https://") && !starts("http://")) {
        return false;
    }
    // One argument, one line: the opener must not see anything it would split on.
    for (char ch : url) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
            return false;
        }
    }
    return true;
}

bool DesktopLinks::Open(const std::string& url) {
    if (!Acceptable(url)) {
        Log::Warning("link refused: {}", url);
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("could not start xdg-open for {}", url);
        return false;
    }
    // The opener hands the address to the browser and exits; reaped aside so the frame goes on.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    Log::Info("open link: {}", url);
    return true;
}

}  // namespace engine
